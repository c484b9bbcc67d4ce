#pragma once
// Prints the payroll report on the closing-report printer: the built-in
// receipt printer's own template when the settings name "Sunmi" and it
// answers, otherwise the A4 document through printSmart ("Sunmi" and
// "Ninguna" then mean no printer).

#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

class QWidget;

struct PayrollPrintOutcome {
    bool onDevice = false;                  // the device template finished
    std::optional<PrintSmartResult> pdf{};  // what printSmart answered, when the PDF path ran
};

class PayrollPrinterHelper {
public:
    // Never throws: device failures fall back to the PDF path, which reports
    // its own outcome (with messages while `context` exists).
    static QCoro::Task<PayrollPrintOutcome> printPayroll(QString businessName, QString address, QString phone,
                                                         const QWidget* context, QVariantList employees,
                                                         QDateTime startDate, QDateTime endDate, qint64 periodId,
                                                         double total, pdf::PdfDocument document,
                                                         ClosingPreviewModel settings, PrintOutputs outputs);
};
