#pragma once
// Per-user exceptions on top of the roles: allowed 1 adds a permission,
// 0 takes it away. The change set also carries the implicit row id.

#include "infrastructure/database/schema/row_types.h"

#define USER_PERMISSIONS_COLUMNS(C)                                                                             \
    C(qint64, userId, "user_id", spec().keyPart().references("users (id) ON DELETE CASCADE"))                   \
    C(qint64, permissionId, "permission_id", spec().keyPart().references("permissions (id) ON DELETE CASCADE")) \
    C(bool, allowed, "allowed", spec())

TOLVANO_ROW_TYPES(
    UserPermissionData, UserPermissionsCompanion, USER_PERMISSIONS_COLUMNS, FieldValue<qint64> rowid;
    static UserPermissionsCompanion insert(qint64 userId, qint64 permissionId, bool allowed) {
        UserPermissionsCompanion values;
        values.userId = userId;
        values.permissionId = permissionId;
        values.allowed = allowed;
        return values;
    })
