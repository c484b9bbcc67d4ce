#pragma once
// "Utilidad / Margen": per product sold in a range, its revenue, cost,
// profit and margin, with the range's totals above, exportable. The range
// lives in the panel's provider: each opening starts from the last 30 days.

#include "presentation/providers/reports/reports_providers.h"
#include "presentation/screens/reports/reports_screen_deps.h"

#include <QWidget>
#include <memory>

class CompactDateRangeRow;
class ReportCardList;
class ReportExportBar;
class ReportPanelShell;
class ReportResultSlot;

struct ReportCard;
// Profit in green, or in the error colour at a loss, then the margin.
ReportCard profitCard(const ProfitReportItemModel& item);

class ProfitPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProfitPanel(const ReportsScreenDeps& deps, QWidget* parent = nullptr);

    ReportPanelShell* shell() const { return _shell; }
    ReportExportBar* exportBar() const { return _bar; }
    CompactDateRangeRow* dates() const { return _dates; }
    ReportResultSlot* result() const { return _result; }

private:
    void showResult();

    ReportsScreenDeps _deps;
    std::shared_ptr<DateRangeState> _range;
    std::shared_ptr<ProfitReportNotifier> _report;
    ReportPanelShell* _shell;
    ReportExportBar* _bar;
    CompactDateRangeRow* _dates;
    ReportResultSlot* _result;
};
