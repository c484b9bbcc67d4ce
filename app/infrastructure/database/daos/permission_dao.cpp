/*
 * Reads the stored permission rows and inserts new ones, passing the table's own results straight
 * back.
 */
#include "infrastructure/database/daos/permission_dao.h"

#include "infrastructure/database/app_database.h"

std::vector<PermissionData> PermissionDao::getAllPermissions() { return database().permissions().select(); }

qint64 PermissionDao::insertPermission(const PermissionsCompanion& permission) {
    return database().permissions().insert(permission);
}
