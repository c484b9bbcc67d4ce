#include "presentation/providers/backup/auto_backup_settings_notifier.h"

#include "core/app_error.h"
#include "infrastructure/database/daos/auto_backup_settings_dao.h"

#include <exception>

AutoBackupSettingsNotifier::AutoBackupSettingsNotifier(AutoBackupSettingsDao& dao)
    : StateNotifier(AsyncValue<AutoBackupSettingsTableData>::loading()), _dao(dao) {
    _load();
}

void AutoBackupSettingsNotifier::_load() {
    try {
        publish(AsyncValue<AutoBackupSettingsTableData>::data(_dao.getSettings()));
    } catch (const std::exception& error) {
        _fail(exceptionMessage(error));
    }
}

void AutoBackupSettingsNotifier::update(const Update& changes) {
    try {
        AutoBackupSettingsDao::Changes values;
        values.enabled = changes.enabled;
        values.onClosure = changes.onClosure;
        values.onExit = changes.onExit;
        values.folderPath = changes.folderPath;
        _dao.updateSettings(values);
    } catch (const std::exception& error) {
        _fail(exceptionMessage(error));
        return;
    }
    _load();
}

void AutoBackupSettingsNotifier::_fail(const QString& error) {
    const AutoBackupSettingsTableData* last = state().value();
    publish(AsyncValue<AutoBackupSettingsTableData>::error(
        error, last ? std::optional<AutoBackupSettingsTableData>(*last) : std::nullopt));
}
