#pragma once
// Automatic backup settings, kept in the row with id 1. The three flags
// are whole numbers without a CHECK: only 1 counts as on.

#include "infrastructure/database/schema/row_types.h"

#define AUTO_BACKUP_SETTINGS_COLUMNS(C)                      \
    C(qint64, id, "id", spec().keyPart().defaultsTo(1))      \
    C(qint64, enabled, "enabled", spec().defaultsTo(0))      \
    C(Opt<QString>, folderPath, "folder_path", spec())       \
    C(qint64, onClosure, "on_closure", spec().defaultsTo(0)) \
    C(qint64, onExit, "on_exit", spec().defaultsTo(0))       \
    C(QString, groups, "groups", spec().defaultsTo(""))      \
    C(Opt<QDateTime>, lastRunAt, "last_run_at", spec())

TOLVANO_ROW_TYPES(
    AutoBackupSettingsTableData, AutoBackupSettingsTableCompanion, AUTO_BACKUP_SETTINGS_COLUMNS,
    static AutoBackupSettingsTableCompanion insert() { return {}; })
