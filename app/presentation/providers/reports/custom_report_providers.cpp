/*
 * Builds the custom sales report from a set of filters and the figures of a day range. The setters
 * publish new filters; the data notifier follows them and each time derives the range, asks the
 * repository and turns the figures into lines. Callers that want the lines once wait on that same
 * notifier until it is no longer loading. The range and line functions keep no state, so they can
 * be used without any provider.
 */
#include "presentation/providers/reports/custom_report_providers.h"

#include "core/clock.h"
#include "core/format/money.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/reports/reports_providers.h"

#include <qcoro/qcorosignal.h>
#include <stdexcept>

// The time of day is dropped: 15:30 on 3 May is stored as 3 May, and the hours are put back by
// customReportRange.
void CustomReportFiltersNotifier::setFromDate(const QDateTime& day) {
    publish(state().copyWith({.fromDate = day.date()}));
}
void CustomReportFiltersNotifier::setToDate(const QDateTime& day) { publish(state().copyWith({.toDate = day.date()})); }
void CustomReportFiltersNotifier::toggleTotalSales(bool on) { publish(state().copyWith({.showTotalSales = on})); }
void CustomReportFiltersNotifier::toggleTotalInvoices(bool on) { publish(state().copyWith({.showTotalInvoices = on})); }
void CustomReportFiltersNotifier::togglePaymentMethods(bool on) {
    publish(state().copyWith({.showPaymentMethods = on}));
}
void CustomReportFiltersNotifier::toggleOverage(bool on) { publish(state().copyWith({.showOverage = on})); }
void CustomReportFiltersNotifier::toggleShortage(bool on) { publish(state().copyWith({.showShortage = on})); }

CustomReportRange customReportRange(const CustomReportFilters& filters, const QDateTime& now) {
    // Taken once, so two unset days always mean the same day. With a start of 3 May, no end and a
    // clock at 10:00 on 5 May, the range runs from 3 May 00:00:00 to 5 May 23:59:59.
    const QDate today = now.date();
    return {QDateTime(filters.fromDate.value_or(today), QTime(0, 0)),
            QDateTime(filters.toDate.value_or(today), QTime(23, 59, 59))};
}

namespace {
// Above 0 by at least half a cent: sums of payments carry binary fractions.
bool aboveZero(double amount) { return Money::compare(amount, 0.0) > 0; }
}  // namespace

CustomReportEntries buildCustomReport(const CustomReportFilters& filters, const ReportStatsModel& stats) {
    CustomReportEntries lines;
    // This line carries the sales amount as well, with the count only in its label: 12 invoices
    // worth 340.00 give "Total Facturas (12)" with 340.00, and the next line repeats 340.00. The
    // lines are therefore not meant to be summed.
    if (filters.showTotalInvoices)
        lines.push_back({QStringLiteral("Total Facturas (%1)").arg(stats.invoiceCount), stats.totalSales,
                         CustomReportOrigin::invoices});
    if (filters.showTotalSales)
        lines.push_back({QStringLiteral("Ventas Totales"), stats.totalSales, CustomReportOrigin::totalSales});
    if (filters.showPaymentMethods)
        for (const auto& [name, total] : stats.paymentMethodTotals)
            if (aboveZero(total)) lines.push_back({name, total, CustomReportOrigin::paymentMethod});
    // Being switched on is not enough: an overage of 0.004 is under half a cent and adds no line.
    if (filters.showOverage && aboveZero(stats.totalOverage))
        lines.push_back({QStringLiteral("Sobrante de Caja"), stats.totalOverage, CustomReportOrigin::overage});
    if (filters.showShortage && aboveZero(stats.totalShortage))
        lines.push_back({QStringLiteral("Faltante de Caja"), stats.totalShortage, CustomReportOrigin::shortage});
    return lines;
}

const Provider<CustomReportFiltersNotifier> customReportFiltersProvider{
    "customReportFiltersProvider", [](AppContext&) { return std::make_shared<CustomReportFiltersNotifier>(); }};

const Provider<AutoReleased<CustomReportDataNotifier>> customReportDataProvider{
    "customReportDataProvider", [](AppContext& c) {
        // The monostate key has a single value, so readers share one notifier and its result.
        return std::make_shared<AutoReleased<CustomReportDataNotifier>>([&c](const std::monostate&) {
            CustomReportFiltersNotifier& filters = c.read(customReportFiltersProvider);
            auto notifier =
                std::make_shared<CustomReportDataNotifier>([&c, &filters]() -> QCoro::Task<CustomReportEntries> {
                    // Copied before the query is awaited, so the range and the lines come from the
                    // same filters even when one is toggled meanwhile.
                    const CustomReportFilters chosen = filters.state();
                    // The clock is read on every run, so an unset day moves on after midnight, but
                    // only once something makes the query run again.
                    const CustomReportRange range = customReportRange(chosen, c.read(clockProvider).now());
                    QCoro::Task<ReportStatsModel> read =
                        c.read(reportsRepositoryProvider).getCustomReportData(range.start, range.end);
                    const ReportStatsModel stats = co_await std::move(read);
                    co_return buildCustomReport(chosen, stats);
                });
            // The filters live for the run; hold them without owning.
            notifier->follow(AppContext::borrowed<NotifierBase>(filters));
            // Following only connects; the first query has to be started here.
            notifier->rerun();
            return notifier;
        });
    }};

QCoro::Task<CustomReportEntries> readCustomReport(AppContext& context) {
    // Held across the waits below, which keeps the notifier alive even when no panel is watching
    // it.
    std::shared_ptr<CustomReportDataNotifier> data = watchPanel(context, customReportDataProvider);
    // A loop, because a filter changed during the wait starts a new query and publishes loading
    // again; one signal doesn't mean the lines are there.
    while (data->state().isLoading()) {
        auto published = qCoro(data.get(), &NotifierBase::changed);
        co_await std::move(published);
    }
    const auto state = data->snapshot();
    // Past the loop the state is an error or data, so after this check the value can be
    // dereferenced.
    if (state->isError()) throw std::runtime_error(state->error().toStdString());
    co_return *state->value();
}
