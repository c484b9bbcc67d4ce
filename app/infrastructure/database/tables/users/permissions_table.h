#pragma once
// The permissions table over a connection; its rows are in permissions_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/users/permissions_row.h"

TOLVANO_TABLE(PermissionData, PermissionsCompanion, PermissionsTable, "permissions", PERMISSIONS_COLUMNS)
