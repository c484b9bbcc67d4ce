/*
 * Exports the database to a JSON file and restores it from one, leaving the database and file work
 * to lambdas run by the DatabaseWorker. The clock and the dialogs are used outside those lambdas,
 * which capture copies of the values they need. exportToFolder() writes straight to its
 * destination through writeBackupFile(), whereas exportDatabase() uses the same method for a
 * staged file, then asks for a destination and copies it there. useFileDialogs() has to be called
 * before exportDatabase() or pickBackupFile(), as both throw without dialogs.
 */
#include "infrastructure/domain/repositories/backup/backup_repository.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/console_output.h"
#include "core/files/private_temp_folder.h"
#include "infrastructure/database/worker/database_worker.h"
#include "infrastructure/domain/repositories/backup/backup_restore.h"
#include "infrastructure/services/support/app_version_info.h"
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

QString platformName() { return AppVersionInfo{}.platform; }

// Copies `from` whole to `to`: the chosen file is replaced only once the
// copy is complete, and is its owner's alone.
void copyWhole(const QString& from, const QString& to, const BackupRepository::FileFactory& files) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("No se pudo leer el respaldo preparado: %1").arg(source.errorString()).toStdString());
    std::unique_ptr<SavedFile::Writer> target = files(to);
    if (!target->open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("No se pudo crear el archivo de respaldo %1: %2")
                                     .arg(to, target->errorString())
                                     .toStdString());
    QByteArray chunk;
    // Copies in pieces of 1 MiB, so memory use does not grow with the backup. A write that takes
    // fewer bytes than given counts as a failure.
    while (!(chunk = source.read(1 << 20)).isEmpty())
        if (target->write(chunk) != chunk.size())
            throw std::runtime_error(QStringLiteral("No se pudo escribir el archivo de respaldo %1: %2")
                                         .arg(to, target->errorString())
                                         .toStdString());
    // read() returns an empty array both at the end and on an error, so the loop above ends the
    // same way for each. Without this test a partly read backup would be committed over the chosen
    // file.
    if (source.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QStringLiteral("No se pudo leer el respaldo preparado: %1").arg(source.errorString()).toStdString());
    if (!target->commit())
        throw std::runtime_error(QStringLiteral("No se pudo guardar el archivo de respaldo %1: %2")
                                     .arg(to, target->errorString())
                                     .toStdString());
}

}  // namespace

BackupRepository::BackupRepository(AppDatabase& database, DatabaseWorker& worker, const Clock& clock, FileFactory files)
    : _database(database), _worker(worker), _clock(clock), _files(std::move(files)) {
    // An empty factory would throw when called, so it is replaced here and the other methods can
    // use _files without testing it.
    if (!_files)
        _files = [](const QString& path) {
            // A drive without permissions (FAT) keeps its own; the file is still written.
            return std::make_unique<SavedFile::Writer>(path, SavedFile::Access::ownerOnly);
        };
}

void BackupRepository::useFileDialogs(platform::FileDialogs* dialogs, QPointer<QWidget> context) {
    // The dialogs are not owned and must outlive the exports and choices that use them. The
    // context is a QPointer, which turns null by itself if the widget is destroyed.
    _dialogs = dialogs;
    _context = std::move(context);
}

QCoro::Task<backup_document::Json> BackupRepository::buildBackupJson() {
    // Taken here, as the snapshot is asked for: the clock belongs to this thread.
    const QDateTime generatedAt = _clock.now();
    QCoro::Task<backup_document::Json> reading = _worker.run([generatedAt](SqliteConnection& connection) {
        return backup_document::read(connection, generatedAt, platformName());
    });
    co_return co_await std::move(reading);
}

// The path is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the caller's string is gone and the task is suspended.
QCoro::Task<void> BackupRepository::writeBackupFile(QString path) {
    const QDateTime generatedAt = _clock.now();
    // A copy for the lambda, which therefore does not reach into this repository while it runs.
    const FileFactory files = _files;
    QCoro::Task<void> writing = _worker.run([generatedAt, files, path](SqliteConnection& connection) {
        std::unique_ptr<SavedFile::Writer> file = files(path);
        if (!file->open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("No se pudo crear el archivo de respaldo %1: %2")
                                         .arg(path, file->errorString())
                                         .toStdString());
        // An exception here skips commit(), so an incomplete document never takes the place of an
        // earlier backup.
        backup_document::write(connection, *file, generatedAt, platformName());
        if (!file->commit())
            throw std::runtime_error(QStringLiteral("No se pudo guardar el archivo de respaldo %1: %2")
                                         .arg(path, file->errorString())
                                         .toStdString());
    });
    co_await std::move(writing);
}

QCoro::Task<QString> BackupRepository::exportToFolder(QString folder) {
    // The name goes down to the minute: a second export to the same folder within that minute has
    // the same path and replaces the first. writeBackupFile() reads the clock again, so a name
    // made at 14:07:59 can go with a document stamped 14:08.
    const QString name = QStringLiteral("auto_backup_") + getDate() + QStringLiteral(".json");
    const QString path = QDir(folder).filePath(name);
    QCoro::Task<void> writing = writeBackupFile(path);
    co_await std::move(writing);
    co_return path;
}

QString BackupRepository::getDate() const { return _clock.now().toString(QStringLiteral("yyyyMMdd_HHmm")); }

QCoro::Task<bool> BackupRepository::exportDatabase() {
    // Declared outside the try so that the handler can remove the file; still empty if the failure
    // came before a path was chosen.
    QString staged;
    try {
        if (!_dialogs) throw std::logic_error("the export needs file dialogs");
        const QString name = QStringLiteral("backup_") + getDate() + QStringLiteral(".json");
        // The file holds the data as they were when the export began.
        staged = QDir(PrivateTempFolder::path()).filePath(name);
        QCoro::Task<void> writing = writeBackupFile(staged);
        co_await std::move(writing);
        platform::SaveFileRequest request;
        request.title = QStringLiteral("Guardar Copia de Seguridad");
        request.suggestedName = name;
        request.extension = QStringLiteral("json");
        request.context = _context;
        QCoro::Task<std::optional<QString>> asking = _dialogs->saveFile(request);
        const std::optional<QString> chosen = co_await std::move(asking);
        // A cancelled dialog gives no path: the copy is skipped, the staged file is removed all
        // the same and the result is false.
        if (chosen) {
            const FileFactory files = _files;
            const QString from = staged;
            const QString to = *chosen;
            // The connection is not used; running the copy on the worker keeps a large file from
            // holding up the thread that shows the dialogs.
            QCoro::Task<void> copying =
                _worker.run([files, from, to](SqliteConnection&) { copyWhole(from, to, files); });
            co_await std::move(copying);
        }
        PrivateTempFolder::remove(staged);
        co_return chosen.has_value();
    } catch (const std::exception& error) {
        consoleLine(QStringLiteral("❌ Error crítico al exportar base de datos: ") + exceptionMessage(error));
        // The staged file holds the whole database's data, so it is removed on failure too, before
        // the error goes on to the caller.
        if (!staged.isEmpty()) PrivateTempFolder::remove(staged);
        throw;
    }
}

QCoro::Task<std::optional<QString>> BackupRepository::pickBackupFile() {
    if (!_dialogs) throw std::logic_error("the choice of a backup file needs file dialogs");
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Seleccionar archivo de respaldo");
    request.extensions = {QStringLiteral("json")};
    request.context = _context;
    QCoro::Task<std::optional<QString>> asking = _dialogs->openFile(request);
    co_return co_await std::move(asking);
}

QCoro::Task<void> BackupRepository::restoreFromImport(QString file,
                                                      std::shared_ptr<backup_restore::RestoreProgress> progress) {
    try {
        // Read and written on the worker connection: the window stays live,
        // and the foreign-key switch never touches the window's connection.
        const QString database = _worker.filePath();
        // The captured shared pointer keeps the progress object alive for the whole restore,
        // during which restoreFile() works with the bare pointer; none given means a null one.
        QCoro::Task<void> restoring = _worker.run([file, database, progress](SqliteConnection& connection) {
            // Tested before restoreFile(), so that choosing the program's own database is refused
            // by name before any table is emptied or the file is parsed as JSON.
            backup_restore::refuseDatabaseFile(file, database);
            backup_restore::restoreFile(connection, file, progress.get());
        });
        co_await std::move(restoring);
    } catch (const std::exception& error) {
        // Logged here and thrown on, so the caller still has to handle the failure.
        consoleLine(QStringLiteral("❌ Error restaurando: ") + exceptionMessage(error));
        throw;
    }
}
