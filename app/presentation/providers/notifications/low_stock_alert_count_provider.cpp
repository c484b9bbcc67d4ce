#include "presentation/providers/notifications/low_stock_alert_count_provider.h"

// Until the catalogue counts stock, no count is known: no low-stock notice.
const Provider<LowStockCountNotifier> lowStockAlertCountProvider{
    "lowStockAlertCountProvider", [](AppContext&) {
        return std::make_shared<StateHolder<AsyncValue<std::optional<int>>>>(
            AsyncValue<std::optional<int>>::data(std::nullopt));
    }};
