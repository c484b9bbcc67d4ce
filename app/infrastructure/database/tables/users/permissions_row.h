/*
 * Describes the permission columns and builds their row type and change set, with key, name and
 * module all required.
 */
#pragma once
// One row per permission key ("caja.abrir"); the key is unique.

#include "infrastructure/database/schema/row_types.h"

#define PERMISSIONS_COLUMNS(C)              \
    C(qint64, id, "id", autoIncrementKey()) \
    C(QString, key, "key", spec().unique()) \
    C(QString, name, "name", spec())        \
    C(QString, module, "module", spec())

// All three parameters are QString, so a swapped key and name would compile; keep the order.
TOLVANO_ROW_TYPES(
    PermissionData, PermissionsCompanion, PERMISSIONS_COLUMNS,
    static PermissionsCompanion insert(QString key, QString name, QString module) {
        PermissionsCompanion values;
        values.key = std::move(key);
        values.name = std::move(name);
        values.module = std::move(module);
        return values;
    })
