/*
 * Keeps the low-stock count in step with the general settings. A change of settings leads to
 * recount(), which either publishes "no number" at once or starts the coroutine _count(). Each
 * recount takes a new ticket, and only the holder of the newest one may publish.
 */
#include "presentation/providers/notifications/low_stock_alert_count_provider.h"

#include "core/app_error.h"
#include "presentation/providers/reports/reports_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"

#include <QPointer>

LowStockAlertCountNotifier::LowStockAlertCountNotifier(const GeneralSettingsNotifier& settings,
                                                       ReportsRepository& reports)
    : LowStockCountNotifier(AsyncValue<std::optional<int>>::data(std::nullopt)),
      _settings(settings),
      _reports(reports) {
    connect(&_settings, &NotifierBase::changed, this, &LowStockAlertCountNotifier::recount);
    recount();
}

void LowStockAlertCountNotifier::recount() {
    // Taken before the settings are checked, so that switching inventory off also overtakes a
    // running count: if ticket 4 is still counting, this call makes it 5 and the answer of 4 is
    // dropped.
    const quint64 ticket = ++_ticket;
    const GeneralSettingsModel* settings = _settings.state().value();
    if (!settings || !_settings.state().isData() || !settings->enableInventory || !settings->lowStockAlertThreshold) {
        publish(AsyncValue<std::optional<int>>::data(std::nullopt));
        return;
    }
    _count(ticket, *settings->lowStockAlertThreshold);
}

QCoro::Task<void> LowStockAlertCountNotifier::_count(quint64 ticket, qint64 threshold) {
    // The notifier can be destroyed while the query is awaited. The pointer then turns null, and
    // no member may be touched before it is checked.
    QPointer<LowStockAlertCountNotifier> self(this);
    ++_running;
    std::optional<int> count;
    QString failure;
    try {
        QCoro::Task<std::vector<InventoryStockItemModel>> rows = _reports.getCurrentStockReport(true, threshold);
        const std::vector<InventoryStockItemModel> low = co_await std::move(rows);
        count = int(low.size());
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (!self) co_return;
    // Comes before the ticket check, so overtaken counts are subtracted too and counting() can
    // return to false.
    --_running;
    if (ticket != _ticket) co_return;
    // Tests whether a count exists, not its value: 0 products is published as data, not as an
    // error.
    publish(count ? AsyncValue<std::optional<int>>::data(count) : AsyncValue<std::optional<int>>::error(failure));
}

const Provider<LowStockCountNotifier> lowStockAlertCountProvider{
    "lowStockAlertCountProvider", [](AppContext& context) -> std::shared_ptr<LowStockCountNotifier> {
        return std::make_shared<LowStockAlertCountNotifier>(context.read(generalSettingsProvider),
                                                            context.read(reportsRepositoryProvider));
    }};
