#pragma once
// The payroll report as a document and on paper. The report screens own the
// document layout and the printers, so they provide the run's output.

#include "core/providers/app_context.h"
#include "domain/models/closing_preview_model.h"
#include "domain/models/payroll_report_data.h"

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

class PayrollReportOutput {
public:
    virtual ~PayrollReportOutput() = default;
    // The A4 report, marked as a reprint when asked.
    virtual QByteArray pdf(const PayrollReportData& data, bool isReprint) = 0;
    // Prints on the closing report's printer; none when it went out, else
    // the Spanish text of what failed. May throw while starting.
    virtual QCoro::Task<std::optional<QString>> print(PayrollReportData data, const QWidget* context, bool isReprint,
                                                      ClosingPreviewModel settings) = 0;
};

extern const Provider<PayrollReportOutput> payrollReportOutputProvider;
