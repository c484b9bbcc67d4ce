/*
 * Publishes the stored backup options as an async value. Both reading and writing end in a
 * publish: the options as read back from the repository, or an error that carries the last known
 * ones.
 */
#include "presentation/providers/backup/auto_backup_settings_notifier.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/backup/auto_backup_settings_repository.h"

#include <exception>

AutoBackupSettingsNotifier::AutoBackupSettingsNotifier(AutoBackupSettingsRepository& repository)
    : StateNotifier(AsyncValue<AutoBackupSettingsModel>::loading()), _repository(repository) {
    load();
}

void AutoBackupSettingsNotifier::load() {
    try {
        publish(AsyncValue<AutoBackupSettingsModel>::data(_repository.getSettings()));
    } catch (const std::exception& error) {
        _fail(exceptionMessage(error));
    }
}

void AutoBackupSettingsNotifier::update(const Update& changes) {
    try {
        _repository.updateSettings(changes);
    } catch (const std::exception& error) {
        _fail(exceptionMessage(error));
        // Going on to load() would publish the stored options over the error.
        return;
    }
    load();
}

void AutoBackupSettingsNotifier::_fail(const QString& error) {
    // Null when the state holds no options; otherwise they are copied into the new error value.
    const AutoBackupSettingsModel* last = state().value();
    publish(AsyncValue<AutoBackupSettingsModel>::error(
        error, last ? std::optional<AutoBackupSettingsModel>(*last) : std::nullopt));
}
