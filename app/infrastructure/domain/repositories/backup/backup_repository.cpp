#include "infrastructure/domain/repositories/backup/backup_repository.h"

#include "core/clock.h"
#include "core/private_files.h"
#include "infrastructure/database/worker/database_worker.h"
#include "infrastructure/services/support/app_version_info.h"

#include <QDir>
#include <stdexcept>

namespace {

QString platformName() { return AppVersionInfo{}.platform; }

}  // namespace

BackupRepository::BackupRepository(AppDatabase& database, DatabaseWorker& worker, const Clock& clock, FileFactory files)
    : _database(database), _worker(worker), _clock(clock), _files(std::move(files)) {
    if (!_files) _files = [](const QString& path) { return std::make_unique<QSaveFile>(path); };
}

QCoro::Task<backup_document::Json> BackupRepository::_buildBackupJson() {
    // Taken here, as the snapshot is asked for: the clock belongs to this thread.
    const QDateTime generatedAt = _clock.now();
    QCoro::Task<backup_document::Json> reading = _worker.run([generatedAt](SqliteConnection& connection) {
        return backup_document::read(connection, generatedAt, platformName());
    });
    co_return co_await std::move(reading);
}

QCoro::Task<void> BackupRepository::writeBackupFile(QString path) {
    const QDateTime generatedAt = _clock.now();
    const FileFactory files = _files;
    QCoro::Task<void> writing = _worker.run([generatedAt, files, path](SqliteConnection& connection) {
        std::unique_ptr<QSaveFile> file = files(path);
        if (!file->open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("No se pudo crear el archivo de respaldo %1: %2")
                                         .arg(path, file->errorString())
                                         .toStdString());
        // A drive without permissions (FAT) refuses this; the file is still written.
        file->setPermissions(PrivateFiles::kFilePermissions);
        backup_document::write(connection, *file, generatedAt, platformName());
        if (!file->commit())
            throw std::runtime_error(QStringLiteral("No se pudo guardar el archivo de respaldo %1: %2")
                                         .arg(path, file->errorString())
                                         .toStdString());
    });
    co_await std::move(writing);
}

QCoro::Task<QString> BackupRepository::exportToFolder(QString folder) {
    const QString name = QStringLiteral("auto_backup_") + _getDate() + QStringLiteral(".json");
    const QString path = QDir(folder).filePath(name);
    QCoro::Task<void> writing = writeBackupFile(path);
    co_await std::move(writing);
    co_return path;
}

QString BackupRepository::_getDate() const { return _clock.now().toString(QStringLiteral("yyyyMMdd_HHmm")); }
