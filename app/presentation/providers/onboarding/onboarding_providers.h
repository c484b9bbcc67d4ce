#pragma once
// The onboarding tour's state: its counts, watched over the tour's
// repository while the tour shows.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/onboarding/onboarding_repository_providers.h"
#include "presentation/providers/onboarding/tour_progress_notifier.h"
