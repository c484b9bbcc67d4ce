#pragma once
// Builds the payroll report (live, or from a closed period's snapshot),
// prints and e-mails it, and records each delivery in the period's row.
// Deliveries give no exception: none on success, else a Spanish text.

#include "domain/models/payroll_period_model.h"
#include "domain/models/payroll_report_data.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class AppContext;
class QWidget;

class PayrollReportService {
public:
    explicit PayrollReportService(AppContext& context) : _context(context) {}

    // The active employees with their movements of `period`, cut off at `cutOff`.
    PayrollReportData buildLive(const PayrollPeriodModel& period, const QDateTime& cutOff);
    // The stored snapshot; rebuilt from the live data when missing or unreadable.
    PayrollReportData forClosedPeriod(const PayrollPeriodModel& period);

    // A failed status write is logged; the answer stays the delivery's own.
    QCoro::Task<std::optional<QString>> printReport(PayrollReportData data, const QWidget* context,
                                                    bool isReprint = false);
    QCoro::Task<std::optional<QString>> sendEmail(PayrollReportData data, bool isReprint = false);

private:
    // "planilla_periodo_<id>.pdf" in the private temporary folder; its path.
    QString _writePdf(const PayrollReportData& data, bool isReprint);
    void _recordPrint(qint64 periodId, bool success);
    void _recordEmail(qint64 periodId, const std::optional<QString>& error);

    AppContext& _context;
};

// What a close did after it was stored.
struct PayrollCloseResult {
    bool emailRequested = false;
    std::optional<QString> emailError{};
    bool printRequested = false;
    std::optional<QString> printError{};

    bool operator==(const PayrollCloseResult&) const = default;
};
