#include "presentation/providers/notifications/low_stock_alert_count_provider.h"

#include "infrastructure/domain/repositories/reports/reports_repository_stand_in.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"

LowStockAlertCountNotifier::LowStockAlertCountNotifier(const GeneralSettingsNotifier& settings,
                                                       ReportsRepositoryStandIn& reports)
    : LowStockCountNotifier(AsyncValue<std::optional<int>>::data(std::nullopt)),
      _settings(settings),
      _reports(reports) {
    connect(&_settings, &NotifierBase::changed, this, &LowStockAlertCountNotifier::recount);
    recount();
}

void LowStockAlertCountNotifier::recount() {
    const GeneralSettingsModel* settings = _settings.state().value();
    if (!settings || !_settings.state().isData() || !settings->enableInventory || !settings->lowStockAlertThreshold) {
        publish(AsyncValue<std::optional<int>>::data(std::nullopt));
        return;
    }
    try {
        const auto rows = _reports.getCurrentStockReport(true, *settings->lowStockAlertThreshold);
        publish(AsyncValue<std::optional<int>>::data(int(rows.size())));
    } catch (const std::exception& error) {
        publish(AsyncValue<std::optional<int>>::error(QString::fromUtf8(error.what())));
    }
}

const Provider<LowStockCountNotifier> lowStockAlertCountProvider{
    "lowStockAlertCountProvider", [](AppContext& context) -> std::shared_ptr<LowStockCountNotifier> {
        return std::make_shared<LowStockAlertCountNotifier>(context.read(generalSettingsProvider),
                                                            context.read(reportsRepositoryProvider));
    }};
