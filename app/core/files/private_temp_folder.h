#pragma once
// The one private temporary folder of the run, for every document handed to
// the printing service or attached to an e-mail. The folder is readable by
// this user only (0700), so is every file in it (0600), and files are written
// whole or not at all (QSaveFile). Safe to use from worker threads.

#include "core/app_error.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

class PrivateFileError : public AppError {
public:
    using AppError::AppError;
};

namespace PrivateTempFolder {

// The folder, made on first use inside the temporary folder under a fresh
// random name, and made again when it has gone (a cleaner emptied /tmp).
// Throws PrivateFileError when it cannot be made.
QString path();

// Writes `bytes` as `fileName` (a plain name, no folders) in the folder,
// replacing a file (or a link, never followed) of that name; returns its full path. Throws
// PrivateFileError with a Spanish message on a bad name or a failed write.
QString write(const QString& fileName, const QByteArray& bytes);

// Writes `bytes` under a name of its own, "<prefix>-<unique><suffix>", so that
// documents written at the same time never meet. Returns the full path.
QString writeUnique(const QString& prefix, const QString& suffix, const QByteArray& bytes);

// Removes a file written here; true when it is gone. Paths outside the folder
// are left alone.
bool remove(const QString& filePath);

}  // namespace PrivateTempFolder
