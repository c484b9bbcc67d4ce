#pragma once
// The standard user folders. Tests point HOME and the XDG variables at a
// temporary folder, so these follow.

#include <QString>

namespace AppPaths {
// The user's documents folder (database, logs). Created when missing.
QString documents();
// Private files of this installation (settings file, caches). Created when missing.
QString applicationSupport();
QString temporary();
QString downloads();
}  // namespace AppPaths
