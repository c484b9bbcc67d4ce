/*
 * Gathers what the report panels need from the application into one ReportsScreenDeps, so that
 * they can work without the AppContext itself. Most entries pair the context with a provider; the
 * last three are functions that use the context when they are called. A finished table leaves
 * through deliverTable, which passes it to deliver() to be mailed, saved or printed.
 */
#include "presentation/screens/reports/reports_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/reports/inventory/pdf/report_printer_helper.h"

namespace {

// Table and panel pointer are taken by value so that they live in the coroutine's frame: the
// caller's own may be gone while the task is suspended. The QPointer turns null if the panel is
// deleted meanwhile, as happens when the hub changes reports. `providers` is a plain pointer, so
// the context has to outlive the task.
QCoro::Task<void> deliver(ReportTableOutput output, ReportTable t, QPointer<QWidget> panel, AppContext* providers) {
    if (output == ReportTableOutput::email) {
        // The subtitle goes before the title, and the period last. All three are strings, so a
        // swapped pair would still compile.
        QCoro::Task<void> sent = emailGenericReportPdf(t.headers, panel, reportOutputDeps(*providers), t.rows,
                                                       t.subtitle, t.title, t.period);
        co_await std::move(sent);
    } else if (output == ReportTableOutput::save) {
        QCoro::Task<void> saved = saveGenericReportPdfToFile(t.headers, panel, reportOutputDeps(*providers), t.rows,
                                                             t.subtitle, t.title, t.period);
        co_await std::move(saved);
    } else {
        // Printing is the default: any output other than email or save ends here. The outcome is
        // awaited but not passed on, as this task returns nothing.
        QCoro::Task<ReportPrintOutcome> printed = ReportPrinterHelper::printReport(
            t.headers, panel, reportOutputDeps(*providers), t.rows, t.subtitle, t.title, t.period);
        co_await std::move(printed);
    }
}

}  // namespace

// The lambdas hold the context by reference, so it has to outlive every copy of the result,
// including the one the hub keeps. The entries are designated initializers, which C++ requires in
// the order the struct declares its members.
ReportsScreenDeps reportsScreenDeps(AppContext& context) {
    return {
        .clock = {context, clockProvider},
        .timers = {context, timersProvider},
        .generalSettings = {context, generalSettingsProvider},
        .closingSettings = {context, closingSettingsProvider},
        .products = {context, productsProvider},
        .categories = {context, categoriesProvider},
        .customReportFilters = {context, customReportFiltersProvider},
        .productsReportMode = {context, productsReportModeProvider},
        .topProductsDateRange = {context, topProductsDateRangeProvider},
        .topProductsReport = {context, topProductsReportProvider},
        .selectedProductsForSales = {context, selectedProductsForSalesProvider},
        .productSalesDateRange = {context, productSalesDateRangeProvider},
        .productSalesDetail = {context, productSalesDetailProvider},
        .profitDateRange = {context, profitDateRangeProvider},
        .profitReport = {context, profitReportProvider},
        .inventoryStockFilters = {context, inventoryStockFiltersProvider},
        .inventoryStockReport = {context, inventoryStockReportProvider},
        .kardexFilters = {context, kardexFiltersProvider},
        .kardexReport = {context, kardexReportProvider},
        .readCustomReport = [&context] { return readCustomReport(context); },
        .printOutputs = [&context] { return PrintOutputs::of(context); },
        .deliverTable = [&context](
                            ReportTableOutput output, ReportTable table,
                            QPointer<QWidget> panel) { return deliver(output, std::move(table), panel, &context); },
    };
}
