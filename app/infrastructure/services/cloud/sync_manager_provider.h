#pragma once
// The catch-up uploader of the run, over the run's database.

#include "core/providers/app_context.h"
#include "infrastructure/services/cloud/sync_manager.h"

extern const Provider<SyncManager> syncManagerProvider;
