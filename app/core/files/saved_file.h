#pragma once
// Files the program writes for itself or for the user (settings, owed steps,
// backups, exports) are put in place as SQLite puts its own: written whole to
// a file beside the target, its data synced, renamed over the target, and the
// folder synced, so that after a power cut the name holds either the old file
// or the whole new one, and a file reported saved is still there.

#include "core/app_error.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <memory>
#include <stdexcept>

class SavedFileError : public AppError {
public:
    using AppError::AppError;
};

namespace SavedFile {

// Who may read the finished file: the system's default (the umask, or the
// replaced file's mode), or its owner alone (0600).
enum class Access { usual, ownerOnly };

// The calls that put a written file in place, in this order; tests stand in
// for them to cut the power between any two.
class Steps {
public:
    virtual ~Steps() = default;
    // Forces the written data of `file` (the one beside `target`) to the disk.
    virtual bool syncData(QFile& file, const QString& target);
    virtual bool rename(const QString& from, const QString& to);
    // Forces the folder's names (a rename or a removal in it) to the disk.
    virtual bool syncFolder(const QString& folder);
    virtual bool remove(const QString& path);
};

// The steps in use; `useSteps` swaps them (none: the system's) and returns
// the ones it replaced.
Steps& steps();
Steps* useSteps(Steps* steps);

// A file written as a stream: nothing reaches `path` until commit() has
// returned true; a writer dropped before that leaves the old file.
class Writer : public QIODevice {
public:
    explicit Writer(QString path, Access access = Access::usual);
    ~Writer() override;

    // Write-only; the file beside the target is made here.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // Syncs, renames and syncs the folder; false (errorString says why) when
    // any write or step failed, and the old file then stays.
    bool commit();
    QString fileName() const { return _path; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool fail(const QString& why);
    void discard();

    QString _path;
    QString _beside;  // the file written, until it is renamed
    Access _access;
    std::unique_ptr<QFile> _file;
    bool _failed = false;
};

// Replaces the file at `path` with `bytes`. Throws SavedFileError with a
// Spanish message when it cannot be written; the old file then stays.
void write(const QString& path, const QByteArray& bytes, Access access = Access::usual);

// Removes the file for good (its folder synced); true when it is gone.
bool remove(const QString& path);

// Only [0-9A-Za-z._-] of `text`, for a part of a proposed file name that
// comes from stored data: no folder separator can reach the path.
QString namePart(const QString& text);

}  // namespace SavedFile
