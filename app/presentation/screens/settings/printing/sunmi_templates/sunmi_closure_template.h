#pragma once
// A cash report of the closing family (closing, reprint, shift report, test
// print) line by line on the built-in receipt printer. The heading comes from
// the settings, the figures from the data map, and the settings' show flags
// switch sections on and off.

#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"

#include <qcoro/qcorotask.h>

class SunmiPrinterService;

class SunmiClosureTemplate {
public:
    // Call only once the printer answered initPrinter. Catches nothing: a
    // failing device call or a value of the wrong kind (ClosingReportError)
    // ends it, so the caller can print the PDF instead.
    static QCoro::Task<void> printClosure(SunmiPrinterService& printer, ClosingReportData data,
                                          ClosingPreviewModel settings);
};
