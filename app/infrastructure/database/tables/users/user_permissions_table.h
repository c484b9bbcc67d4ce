#pragma once
// The user_permissions table over a connection; its rows are in user_permissions_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/users/user_permissions_row.h"

TOLVANO_TABLE(UserPermissionData, UserPermissionsCompanion, UserPermissionsTable, "user_permissions",
              USER_PERMISSIONS_COLUMNS)
