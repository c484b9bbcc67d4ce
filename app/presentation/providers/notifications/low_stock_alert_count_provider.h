#pragma once
// The number of products at or below the low-stock threshold; no number while
// inventory control is off or no threshold is set.

#include "core/providers/app_context.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"

#include <optional>

class GeneralSettingsNotifier;
class ReportsRepositoryStandIn;

using LowStockCountNotifier = StateNotifier<AsyncValue<std::optional<int>>>;

// Counts again whenever the general settings change; sales do not recount.
class LowStockAlertCountNotifier final : public LowStockCountNotifier {
public:
    LowStockAlertCountNotifier(const GeneralSettingsNotifier& settings, ReportsRepositoryStandIn& reports);

    void recount();

private:
    const GeneralSettingsNotifier& _settings;
    ReportsRepositoryStandIn& _reports;
};

extern const Provider<LowStockCountNotifier> lowStockAlertCountProvider;
