/*
 * Keeps the backup options in one row with id 1, which reading and updating both create first if
 * it is missing. Callers therefore need no setup call of their own.
 */
#include "infrastructure/database/daos/auto_backup_settings_dao.h"

#include "infrastructure/database/app_database.h"

namespace {
const QString kRowOne = QStringLiteral("id = 1");

// The switches are plain integers in the table: 1 on, 0 off.
FieldValue<qint64> flag(const std::optional<bool>& value) {
    // No value means the column is not written, whereas false is a value and writes 0.
    if (!value) return FieldValue<qint64>::absent();
    return qint64(*value ? 1 : 0);
}
}  // namespace

void AutoBackupSettingsDao::ensureInitialized() {
    AutoBackupSettingsTableCompanion values;
    // The fixed id makes a repeated insert collide with the existing row and be ignored, so stored
    // options survive.
    values.id = 1;
    // One statement, so two first calls cannot both insert.
    database().autoBackupSettingsTable().insert(values, InsertMode::insertOrIgnore);
}

AutoBackupSettingsTableData AutoBackupSettingsDao::getSettings() {
    ensureInitialized();
    // Dereferenced without a check because the call above has made sure of the row.
    return *database().autoBackupSettingsTable().selectSingle(QStringLiteral("WHERE ") + kRowOne);
}

void AutoBackupSettingsDao::updateSettings(const Changes& changes) {
    ensureInitialized();
    AutoBackupSettingsTableCompanion values;
    values.enabled = flag(changes.enabled);
    values.onClosure = flag(changes.onClosure);
    values.onExit = flag(changes.onExit);
    if (changes.folderPath) values.folderPath = *changes.folderPath;
    if (changes.lastRunAt) values.lastRunAt = *changes.lastRunAt;
    database().autoBackupSettingsTable().update(values, kRowOne);
}
