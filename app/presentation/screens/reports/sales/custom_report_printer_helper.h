#pragma once
// Prints the custom sales report where the closing-report settings say: the
// built-in receipt printer's ticket when the printer is exactly "Sunmi" and
// the device answers, the PDF on the named system printer otherwise ("Sunmi",
// "Ninguna", "None" and no name being no PDF printer).

#include "domain/models/closing_preview_model.h"
#include "domain/models/custom_report_entry.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class QWidget;

struct CustomReportPrintOutcome {
    bool onDevice = false;                  // the device ticket finished
    std::optional<PrintSmartResult> pdf{};  // printSmart's answer, when the PDF went out
};

class CustomReportPrinterHelper {
public:
    // Errors building the PDF reach the caller; device and printer failures
    // do not (printSmart tells the user). Nothing is printed once `context`
    // is gone.
    static QCoro::Task<CustomReportPrintOutcome> printReport(const QWidget* context, CustomReportEntries data,
                                                             QString endDate, QString family,
                                                             ClosingPreviewModel settings, QString startDate,
                                                             PrintOutputs outputs);
};
