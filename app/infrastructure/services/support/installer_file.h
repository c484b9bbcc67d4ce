#pragma once
// Whether a downloaded file may be started as this machine's installer.

#include <QString>

namespace InstallerFile {
// An ELF executable for this processor, read from its header alone.
bool isNativeExecutable(const QString& path);
// `path` names a file directly inside `folder` (after resolving links).
bool isDirectlyInside(const QString& path, const QString& folder);
}  // namespace InstallerFile
