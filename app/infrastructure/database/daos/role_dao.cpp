#include "infrastructure/database/daos/role_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/update_by_id.h"

std::vector<RoleData> RoleDao::getAllRoles() {
    return database().roles().select(QStringLiteral("ORDER BY \"name\" ASC"));
}

qint64 RoleDao::insertRole(const RolesCompanion& role) { return database().roles().insert(role); }

bool RoleDao::updateRole(const RolesCompanion& role) { return updateRowById(database().roles(), role); }
