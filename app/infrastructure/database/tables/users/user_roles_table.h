#pragma once
// The user_roles table over a connection; its rows are in user_roles_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/users/user_roles_row.h"

TOLVANO_TABLE(UserRoleData, UserRolesCompanion, UserRolesTable, "user_roles", USER_ROLES_COLUMNS)
