#pragma once
// The number of products at or below the low-stock threshold; no number while
// inventory control is off or no threshold is set.

#include "core/providers/app_context.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"

#include <optional>

using LowStockCountNotifier = StateNotifier<AsyncValue<std::optional<int>>>;

extern const Provider<LowStockCountNotifier> lowStockAlertCountProvider;
