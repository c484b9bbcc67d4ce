/*
 * Decides from the settings row whether a backup is due, exports the database to the chosen folder
 * and records the time. isDue only answers the question. runIfDue reads the row again, so it needs
 * no earlier isDue, and turns exceptions into a log entry and false. runAutoBackupOrThrow turns
 * that false back into an exception.
 */
#include "infrastructure/services/backup/auto_backup_service.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "infrastructure/database/daos/auto_backup_settings_dao.h"
#include "infrastructure/domain/repositories/backup/backup_repository.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace {

// The flags are numbers, and only 1 counts as on.
bool flagOf(const AutoBackupSettingsTableData& settings, AutoBackupTrigger trigger) {
    return (trigger == AutoBackupTrigger::onClosure ? settings.onClosure : settings.onExit) == 1;
}

bool hasFolder(const AutoBackupSettingsTableData& settings) {
    return settings.folderPath && !settings.folderPath->trimmed().isEmpty();
}

}  // namespace

QString autoBackupTriggerName(AutoBackupTrigger trigger) {
    return trigger == AutoBackupTrigger::onClosure ? QStringLiteral("onClosure") : QStringLiteral("onExit");
}

FolderAutoBackupService::FolderAutoBackupService(AppDatabase& database, DatabaseWorker& worker, const Clock& clock,
                                                 LogFunction log)
    : _database(database), _worker(worker), _clock(clock), _log(std::move(log)) {}

QCoro::Task<bool> FolderAutoBackupService::isDue(AutoBackupTrigger trigger) {
    const AutoBackupSettingsTableData settings = AutoBackupSettingsDao(_database).getSettings();
    co_return settings.enabled == 1 && flagOf(settings, trigger) && hasFolder(settings);
}

QCoro::Task<bool> FolderAutoBackupService::runIfDue(AutoBackupTrigger trigger) {
    // Carries the error text out of the handlers; the lines after them are reached only on
    // failure, as the other paths return inside the try.
    std::optional<QString> failure;
    try {
        AutoBackupSettingsDao settingsDao(_database);
        const AutoBackupSettingsTableData settings = settingsDao.getSettings();
        if (settings.enabled != 1 || !flagOf(settings, trigger)) co_return false;
        // Logged only once the backup is known to be on for this trigger, so a backup switched off
        // stays silent.
        if (!hasFolder(settings)) {
            _log(QStringLiteral("⚠️ [AutoBackup] Activado pero sin carpeta configurada — se omite."), {});
            co_return false;
        }
        BackupRepository repository(_database, _worker, _clock);
        QCoro::Task<QString> exporting = repository.exportToFolder(*settings.folderPath);
        const QString path = co_await std::move(exporting);
        // Recorded only after the export has returned its path, so a failed export leaves the last
        // run as it was.
        AutoBackupSettingsDao::Changes ran;
        ran.lastRunAt = _clock.now();
        settingsDao.updateSettings(ran);
        _log(QStringLiteral("✅ [AutoBackup] Respaldo automático creado: ") + path, {});
        co_return true;
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    } catch (...) {
        failure = QStringLiteral("error desconocido");
    }
    _log(QStringLiteral("❌ [AutoBackup] Falló el respaldo automático (disparador: ") + autoBackupTriggerName(trigger) +
             u')',
         *failure);
    co_return false;
}

QCoro::Task<void> runAutoBackupOrThrow(AutoBackupService& service, AutoBackupTrigger trigger) {
    QCoro::Task<bool> running = service.runIfDue(trigger);
    const bool written = co_await std::move(running);
    // False also stands for a backup that was not due, so call this only when one is; a disabled
    // backup would otherwise be shown as failed.
    if (!written) throw std::runtime_error("No se pudo completar la copia de seguridad automática.");
}
