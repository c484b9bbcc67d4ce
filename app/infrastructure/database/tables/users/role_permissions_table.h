#pragma once
// The role_permissions table over a connection; its rows are in role_permissions_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/users/role_permissions_row.h"

TOLVANO_TABLE(RolePermissionData, RolePermissionsCompanion, RolePermissionsTable, "role_permissions",
              ROLE_PERMISSIONS_COLUMNS)
