#pragma once
// The number of products at or below the low-stock threshold; no number while
// inventory control is off or no threshold is set.

#include "core/providers/app_context.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"

#include <qcoro/qcorotask.h>

#include <optional>

class GeneralSettingsNotifier;
class ReportsRepository;

using LowStockCountNotifier = StateNotifier<AsyncValue<std::optional<int>>>;

// Counts again whenever the general settings change; sales do not recount.
// The count runs on the worker connection; the last number stays until the
// newest count has answered, and an overtaken count is dropped.
class LowStockAlertCountNotifier final : public LowStockCountNotifier {
public:
    LowStockAlertCountNotifier(const GeneralSettingsNotifier& settings, ReportsRepository& reports);

    void recount();
    // Whether a count is still running; for tests.
    bool counting() const { return _running > 0; }

private:
    QCoro::Task<void> _count(quint64 ticket, qint64 threshold);

    const GeneralSettingsNotifier& _settings;
    ReportsRepository& _reports;
    quint64 _ticket = 0;
    int _running = 0;
};

extern const Provider<LowStockCountNotifier> lowStockAlertCountProvider;
