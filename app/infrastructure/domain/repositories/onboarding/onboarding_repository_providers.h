#pragma once
// The onboarding tour's repository of the run, over the one database.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/onboarding/tour_progress_repository.h"

extern const Provider<TourProgressRepository> tourProgressRepositoryProvider;
