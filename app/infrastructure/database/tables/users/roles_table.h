#pragma once
// The roles table over a connection; its rows are in roles_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/users/roles_row.h"

TOLVANO_TABLE(RoleData, RolesCompanion, RolesTable, "roles", ROLES_COLUMNS)
