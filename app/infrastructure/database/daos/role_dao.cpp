/*
 * Reads the stored roles through the table object, sorted in SQL.
 */
#include "infrastructure/database/daos/role_dao.h"

#include "infrastructure/database/app_database.h"

std::vector<RoleData> RoleDao::getAllRoles() { return database().roles().select(QStringLiteral("ORDER BY name ASC")); }
