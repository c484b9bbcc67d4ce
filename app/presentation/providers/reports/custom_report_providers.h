#pragma once
// The custom sales report: its filters, kept for the whole run, and its lines,
// computed from the figures of the chosen days while something reads them.
//
//   CustomReportFiltersNotifier& filters = context.read(customReportFiltersProvider);
//   filters.toggleOverage(false);
//   CustomReportEntries lines = co_await readCustomReport(context);

#include "core/providers/app_context.h"
#include "core/state/auto_released.h"
#include "core/state/state_notifier.h"
#include "domain/models/custom_report_entry.h"
#include "domain/models/custom_report_filters.h"
#include "domain/models/report_stats_model.h"
#include "presentation/providers/reports/report_query_notifier.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>

class CustomReportFiltersNotifier final : public StateNotifier<CustomReportFilters> {
public:
    using StateNotifier::StateNotifier;

    // Only the calendar day counts.
    void setFromDate(const QDateTime& day);
    void setToDate(const QDateTime& day);
    // Each sets its metric to `on`; they do not flip.
    void toggleTotalSales(bool on);
    void toggleTotalInvoices(bool on);
    void togglePaymentMethods(bool on);
    void toggleOverage(bool on);
    void toggleShortage(bool on);
};

using CustomReportDataNotifier = ReportQueryNotifier<CustomReportEntries>;

extern const Provider<CustomReportFiltersNotifier> customReportFiltersProvider;
// Follows the filters while held; made and released with its readers.
extern const Provider<AutoReleased<CustomReportDataNotifier>> customReportDataProvider;

struct CustomReportRange {
    QDateTime start;
    QDateTime end;
};

// 00:00:00 of the start day to 23:59:59 of the end day, an unset day being
// today's; a start after the end is left as it is and holds nothing.
CustomReportRange customReportRange(const CustomReportFilters& filters, const QDateTime& now);

// The report's lines, in order: the invoices with their count, the total
// sales, each payment method above 0, the overage and the shortage when
// above 0, each only while its metric is on.
CustomReportEntries buildCustomReport(const CustomReportFilters& filters, const ReportStatsModel& stats);

// The lines for the filters of this moment; throws the query's error.
QCoro::Task<CustomReportEntries> readCustomReport(AppContext& context);
