#pragma once
// The report hub's data: the repository for the whole run, and the filters
// and results of the products, stock and profit panels. Every panel value is
// made when a panel first watches it and released when nothing holds it any
// more, so a panel opened again starts from its defaults (a default range is
// computed from the clock of that moment).
//
//   std::shared_ptr<DateRangeState> range = watchPanel(context, profitDateRangeProvider);
//   std::shared_ptr<ProfitReportNotifier> profit = watchPanel(context, profitReportProvider);
//   range->set({start, end});  // the profit query runs again

#include "core/providers/app_context.h"
#include "core/state/auto_released.h"
#include "core/state/state_notifier.h"
#include "domain/enums/products_report_mode.h"
#include "domain/models/date_range_filter.h"
#include "domain/models/inventory_stock_filters.h"
#include "infrastructure/domain/repositories/reports/reports_repository_providers.h"
#include "presentation/providers/reports/report_query_notifier.h"

#include <memory>
#include <variant>
#include <vector>

using DateRangeState = StateHolder<DateRangeFilter>;
using TopProductsReportNotifier = ReportQueryNotifier<std::vector<TopSellingProductModel>>;
using ProductSalesDetailNotifier = ReportQueryNotifier<std::vector<ProductSaleDetailModel>>;
using ProfitReportNotifier = ReportQueryNotifier<std::vector<ProfitReportItemModel>>;
using InventoryStockReportNotifier = ReportQueryNotifier<std::vector<InventoryStockItemModel>>;

extern const Provider<AutoReleased<StateHolder<ProductsReportMode>>> productsReportModeProvider;
extern const Provider<AutoReleased<DateRangeState>> topProductsDateRangeProvider;
extern const Provider<AutoReleased<TopProductsReportNotifier>> topProductsReportProvider;
extern const Provider<AutoReleased<StateHolder<std::vector<qint64>>>> selectedProductsForSalesProvider;
extern const Provider<AutoReleased<DateRangeState>> productSalesDateRangeProvider;
// With no product chosen: an empty list at once, and no query.
extern const Provider<AutoReleased<ProductSalesDetailNotifier>> productSalesDetailProvider;
extern const Provider<AutoReleased<DateRangeState>> profitDateRangeProvider;
extern const Provider<AutoReleased<ProfitReportNotifier>> profitReportProvider;
extern const Provider<AutoReleased<StateHolder<InventoryStockFilters>>> inventoryStockFiltersProvider;
extern const Provider<AutoReleased<InventoryStockReportNotifier>> inventoryStockReportProvider;
