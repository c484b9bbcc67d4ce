#pragma once
// The file operations of the preference store, behind a seam so that tests can
// make a move fail or a read be refused (tests run as root, so permissions do
// not stop them).

#include <QByteArray>
#include <QString>

#include "core/result.h"

class PreferenceFiles {
public:
    virtual ~PreferenceFiles() = default;
    virtual bool exists(const QString& path) const = 0;
    virtual Result<QByteArray> read(const QString& path) const = 0;
    // Moves a file within its folder; false when it could not be moved.
    virtual bool rename(const QString& from, const QString& to) = 0;
    // Overwrites the file with empty text and flushes it.
    virtual Result<void> empty(const QString& path) = 0;
    // Replaces the file as a whole, never leaving it half written.
    virtual Result<void> write(const QString& path, const QByteArray& bytes) = 0;

    static PreferenceFiles& system();
};
