#pragma once
// The start-up's hold on the run's database file.

#include "core/providers/app_context.h"
#include "infrastructure/services/database/database_lifecycle.h"

extern const Provider<DatabaseLifecycle> databaseLifecycleProvider;
