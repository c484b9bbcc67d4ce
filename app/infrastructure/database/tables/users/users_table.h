#pragma once
// The users table over a connection; its rows are in users_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/users/users_row.h"

TOLVANO_TABLE(UserData, UsersCompanion, UsersTable, "users", USERS_COLUMNS)
