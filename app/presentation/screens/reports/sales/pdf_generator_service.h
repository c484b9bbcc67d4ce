#pragma once
// The custom sales report's PDF: an A4 sheet flow when the paper setting
// holds "a4" in any letter case, otherwise one 80 mm roll page.

#include "domain/models/closing_preview_model.h"
#include "domain/models/custom_report_entry.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <QDateTime>
#include <QString>

enum class ReportType { custom };

class PdfGeneratorService {
public:
    // " A4 ", "a4", "xa4y": true; "80mm", "58mm", "44mm": false.
    static bool isA4(const QString& paperSize);
    // `family`: the report's font; `generatedAt`: the time it says it was made.
    static pdf::PdfDocument generate(const CustomReportEntries& data, const QString& endDate, const QString& family,
                                     const ClosingPreviewModel& settings, const QString& startDate,
                                     const QDateTime& generatedAt);
};
