#pragma once
// The one database object of the run; everything reads it, nothing watches it.

#include "core/providers/app_context.h"
#include "infrastructure/database/app_database.h"

extern const Provider<AppDatabase> appDatabaseProvider;
