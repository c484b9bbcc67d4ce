// The members of the users tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/users/permissions_table.h"
#include "infrastructure/database/tables/users/role_permissions_table.h"
#include "infrastructure/database/tables/users/roles_table.h"
#include "infrastructure/database/tables/users/user_permissions_table.h"
#include "infrastructure/database/tables/users/user_roles_table.h"
#include "infrastructure/database/tables/users/users_table.h"

TOLVANO_ROW_DEFINITIONS(PermissionData, PermissionsCompanion, PermissionsTable)
TOLVANO_ROW_DEFINITIONS(RolePermissionData, RolePermissionsCompanion, RolePermissionsTable)
TOLVANO_ROW_DEFINITIONS(RoleData, RolesCompanion, RolesTable)
TOLVANO_ROW_DEFINITIONS(UserPermissionData, UserPermissionsCompanion, UserPermissionsTable)
TOLVANO_ROW_DEFINITIONS(UserRoleData, UserRolesCompanion, UserRolesTable)
TOLVANO_ROW_DEFINITIONS(UserData, UsersCompanion, UsersTable)
