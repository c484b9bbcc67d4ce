#pragma once
// Builds the backup of the database and writes it into a folder. The rows
// are read on the worker connection in one snapshot and written as they
// come; the file is replaced only once it is complete, and is its owner's
// alone (it holds password hashes, customers and salaries).

#include "infrastructure/domain/repositories/backup/backup_document.h"

#include <qcoro/qcorotask.h>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>

class AppDatabase;
class Clock;
class DatabaseWorker;

class BackupRepository {
public:
    // Opens the file that receives a backup; tests hand in one that fails.
    using FileFactory = std::function<std::unique_ptr<QSaveFile>(const QString& path)>;

    BackupRepository(AppDatabase& database, DatabaseWorker& worker, const Clock& clock, FileFactory files = {});

    // The whole document as a tree (for callers that need it in memory).
    QCoro::Task<backup_document::Json> _buildBackupJson();
    // Writes "auto_backup_<yyyyMMdd_HHmm>.json" into `folder` (used as given,
    // never created) and returns its path. Failures are thrown.
    QCoro::Task<QString> exportToFolder(QString folder);
    // Writes the backup to `path`, replacing a file there only when complete.
    QCoro::Task<void> writeBackupFile(QString path);
    // The local time as yyyyMMdd_HHmm.
    QString _getDate() const;

    AppDatabase& database() const { return _database; }

private:
    AppDatabase& _database;
    DatabaseWorker& _worker;
    const Clock& _clock;
    FileFactory _files;
};
