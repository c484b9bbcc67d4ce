#pragma once
// The permissions each role grants. The change set also carries SQLite's
// implicit row id, which is never written.

#include "infrastructure/database/schema/row_types.h"

#define ROLE_PERMISSIONS_COLUMNS(C)                                                           \
    C(qint64, roleId, "role_id", spec().keyPart().references("roles (id) ON DELETE CASCADE")) \
    C(qint64, permissionId, "permission_id", spec().keyPart().references("permissions (id) ON DELETE CASCADE"))

TOLVANO_ROW_TYPES(
    RolePermissionData, RolePermissionsCompanion, ROLE_PERMISSIONS_COLUMNS, FieldValue<qint64> rowid;
    static RolePermissionsCompanion insert(qint64 roleId, qint64 permissionId) {
        RolePermissionsCompanion values;
        values.roleId = roleId;
        values.permissionId = permissionId;
        return values;
    })
