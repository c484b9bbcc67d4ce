#pragma once
// The roles of each user. The change set also carries SQLite's implicit
// row id, which is never written.

#include "infrastructure/database/schema/row_types.h"

#define USER_ROLES_COLUMNS(C)                                                                 \
    C(qint64, userId, "user_id", spec().keyPart().references("users (id) ON DELETE CASCADE")) \
    C(qint64, roleId, "role_id", spec().keyPart().references("roles (id) ON DELETE CASCADE"))

TOLVANO_ROW_TYPES(
    UserRoleData, UserRolesCompanion, USER_ROLES_COLUMNS, FieldValue<qint64> rowid{};
    static UserRolesCompanion insert(qint64 userId, qint64 roleId) {
        UserRolesCompanion values;
        values.userId = userId;
        values.roleId = roleId;
        return values;
    })
