#pragma once
// Files the user chose to write (exports): written whole or not at all, so an
// interrupted export never leaves half a file over an older one.

#include "core/app_error.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

class SavedFileError : public AppError {
public:
    using AppError::AppError;
};

namespace SavedFile {

// Replaces the file at `path` with `bytes`. Throws SavedFileError with a
// Spanish message when it cannot be written; the old file then stays.
void write(const QString& path, const QByteArray& bytes);

// Only [0-9A-Za-z._-] of `text`, for a part of a proposed file name that
// comes from stored data: no folder separator can reach the path.
QString namePart(const QString& text);

}  // namespace SavedFile
