#pragma once
// The database object of the run. Read it, never watch it: it is the same
// object for the whole run. Users of its members include app_database.h.

#include "core/providers/app_context.h"

class AppDatabase;

extern const Provider<AppDatabase> appDatabaseProvider;
