#pragma once
// Named roles; the seed and the upgrade find them by name.

#include "infrastructure/database/schema/row_types.h"

#define ROLES_COLUMNS(C)                                  \
    C(qint64, id, "id", autoIncrementKey())               \
    C(QString, name, "name", spec().lengthBetween(3, 50)) \
    C(Opt<QString>, description, "description", spec())

TOLVANO_ROW_TYPES(
    RoleData, RolesCompanion, ROLES_COLUMNS, static RolesCompanion insert(QString name) {
        RolesCompanion values;
        values.name = std::move(name);
        return values;
    })
