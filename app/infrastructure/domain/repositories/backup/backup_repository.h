#pragma once
// Builds the backup of the database and writes it into a folder or where
// the user chooses, and puts the database back from a backup file. The rows
// are read on the worker connection in one snapshot and written as they
// come; a file is replaced only once it is complete, and is its owner's
// alone (it holds password hashes, customers and salaries). The restore runs
// on the worker connection too (see backup_restore.h).

#include "core/files/saved_file.h"
#include "domain/backup/restore_progress.h"
#include "infrastructure/domain/repositories/backup/backup_document.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AppDatabase;
class Clock;
class DatabaseWorker;
class QWidget;

namespace platform {
class FileDialogs;
}

class BackupRepository {
public:
    // Opens the file that receives a backup; tests hand in one that fails.
    using FileFactory = std::function<std::unique_ptr<SavedFile::Writer>(const QString& path)>;

    BackupRepository(AppDatabase& database, DatabaseWorker& worker, const Clock& clock, FileFactory files = {});
    virtual ~BackupRepository() = default;

    // The dialogs of the interactive export and of the choice of a file to
    // restore, modal to `context` (none: the program's window).
    void useFileDialogs(platform::FileDialogs* dialogs, QPointer<QWidget> context = {});

    // The whole document as a tree (for callers that need it in memory).
    QCoro::Task<backup_document::Json> buildBackupJson();
    // Writes "auto_backup_<yyyyMMdd_HHmm>.json" into `folder` (used as given,
    // never created) and returns its path. Failures are thrown.
    QCoro::Task<QString> exportToFolder(QString folder);
    // Writes the backup to `path`, replacing a file there only when complete.
    QCoro::Task<void> writeBackupFile(QString path);
    // The local time as yyyyMMdd_HHmm.
    QString getDate() const;

    // Writes the backup into the private temporary folder, then asks where
    // to keep it ("backup_<yyyyMMdd_HHmm>.json") and copies it there. False
    // when the dialog was cancelled; nothing is kept then.
    virtual QCoro::Task<bool> exportDatabase();
    // The backup file chosen to restore from; none when cancelled.
    virtual QCoro::Task<std::optional<QString>> pickBackupFile();
    // Replaces the 27 tables with the file's rows, or refuses the file and
    // changes nothing. Failures are thrown with a Spanish message. `progress`
    // (may be none) is written as the work goes.
    virtual QCoro::Task<void> restoreFromImport(QString file,
                                                std::shared_ptr<backup_restore::RestoreProgress> progress = {});

    AppDatabase& database() const { return _database; }

private:
    AppDatabase& _database;
    DatabaseWorker& _worker;
    const Clock& _clock;
    FileFactory _files;
    platform::FileDialogs* _dialogs = nullptr;
    QPointer<QWidget> _context;
};
