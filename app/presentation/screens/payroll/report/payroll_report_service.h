#pragma once
// Builds the payroll report (live, or from a closed period's snapshot),
// prints and e-mails it, and records each delivery in the period's row.
// Deliveries give no exception: none on success, else a Spanish text.

#include "infrastructure/database/tables/employees/payroll_periods_row.h"
#include "presentation/screens/payroll/report/payroll_report_data.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class AppContext;
class QWidget;

class PayrollReportService {
public:
    explicit PayrollReportService(AppContext& context) : _context(context) {}

    // The active employees with their movements of `period`, cut off at `cutOff`.
    PayrollReportData buildLive(const PayrollPeriod& period, const QDateTime& cutOff);
    // The stored snapshot; rebuilt from the live data when missing or unreadable.
    PayrollReportData forClosedPeriod(const PayrollPeriod& period);

    // A failed status write is logged; the answer stays the delivery's own.
    QCoro::Task<std::optional<QString>> printReport(PayrollReportData data, const QWidget* context,
                                                    bool isReprint = false);
    QCoro::Task<std::optional<QString>> sendEmail(PayrollReportData data, bool isReprint = false);

private:
    pdf::PdfDocument _buildPdf(const PayrollReportData& data, bool isReprint);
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
