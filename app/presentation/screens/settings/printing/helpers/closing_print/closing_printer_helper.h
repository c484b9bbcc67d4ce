#pragma once
// Prints every cash report of the closing family (closing, reprint, shift
// report, test print): on the built-in receipt printer when the settings name
// "Sunmi" and it answers, otherwise (also after it failed part-way) as the
// closing PDF through printSmart.

#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <qcoro/qcorotask.h>
#include <optional>

class QWidget;

// What happened, for callers that want to know; printing never fails them.
struct ClosingPrintOutcome {
    bool onDevice = false;
    std::optional<PrintSmartResult> pdf{};  // none when the device printed it or the PDF could not be built
};

class ClosingPrinterHelper {
public:
    // Never throws. Messages go to the window of `context` while it exists:
    // printSmart's own, and "Error al imprimir cierre: …" when the PDF fails.
    static QCoro::Task<ClosingPrintOutcome> printClosing(const QWidget* context, ClosingReportData data,
                                                         ClosingPreviewModel settings,
                                                         PrintOutputs outputs = PrintOutputs::ofRun());
};
