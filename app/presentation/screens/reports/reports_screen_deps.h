#pragma once
// What the report hub and its panels reach of the container: the settings,
// the catalogue, the filters and results of each panel, the clock, and the
// outputs. Each is still made when a panel first reads it.
//
//   ReportsScreenDeps deps = reportsScreenDeps(context);
//   std::shared_ptr<ProfitReportNotifier> profit = watchPanel(deps.profitReport);

#include "core/providers/provider_handle.h"
#include "domain/models/custom_report_entry.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/reports/custom_report_providers.h"
#include "presentation/providers/reports/reports_providers.h"
#include "presentation/screens/reports/panels/report_table_exports.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <functional>

class Clock;
class ClosingSettingsNotifier;
class GeneralSettingsNotifier;
class Timers;
class QWidget;

enum class ReportTableOutput { email, save, print };

struct ReportsScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<Timers> timers;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<ClosingSettingsNotifier> closingSettings;
    ProviderHandle<ProductsNotifier> products;
    ProviderHandle<CategoriesNotifier> categories;

    ProviderHandle<CustomReportFiltersNotifier> customReportFilters;
    ProviderHandle<AutoReleased<StateHolder<ProductsReportMode>>> productsReportMode;
    ProviderHandle<AutoReleased<DateRangeState>> topProductsDateRange;
    ProviderHandle<AutoReleased<TopProductsReportNotifier>> topProductsReport;
    ProviderHandle<AutoReleased<StateHolder<std::vector<qint64>>>> selectedProductsForSales;
    ProviderHandle<AutoReleased<DateRangeState>> productSalesDateRange;
    ProviderHandle<AutoReleased<ProductSalesDetailNotifier>> productSalesDetail;
    ProviderHandle<AutoReleased<DateRangeState>> profitDateRange;
    ProviderHandle<AutoReleased<ProfitReportNotifier>> profitReport;
    ProviderHandle<AutoReleased<StateHolder<InventoryStockFilters>>> inventoryStockFilters;
    ProviderHandle<AutoReleased<InventoryStockReportNotifier>> inventoryStockReport;
    ProviderHandle<AutoReleased<StateHolder<KardexFilters>>> kardexFilters;
    ProviderHandle<AutoReleased<KardexReportNotifier>> kardexReport;

    // The custom report's lines for the filters of this moment.
    std::function<QCoro::Task<CustomReportEntries>()> readCustomReport;
    // The printing services of the run.
    std::function<PrintOutputs()> printOutputs;
    // E-mails, saves or prints a table report, telling `panel` how it went;
    // each reads the output settings afresh.
    using DeliverTable = std::function<QCoro::Task<void>(ReportTableOutput, ReportTable, QPointer<QWidget> panel)>;
    DeliverTable deliverTable;
};

ReportsScreenDeps reportsScreenDeps(AppContext& context);
