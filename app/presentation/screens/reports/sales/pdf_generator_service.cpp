/*
 * Makes the finished PDF of the custom report by having the layout build the blocks and wrapping
 * them in a page format. One paper decision drives both the layout and the page.
 */
#include "presentation/screens/reports/sales/pdf_generator_service.h"

#include "core/log_sink.h"
#include "presentation/screens/reports/sales/custom_report_layout.h"

bool PdfGeneratorService::isA4(const QString& paperSize) {
    return paperSize.trimmed().toLower().contains(QLatin1String("a4"));
}

pdf::PdfDocument PdfGeneratorService::generate(const CustomReportEntries& data, const QString& endDate,
                                               const QString& family, const ClosingPreviewModel& settings,
                                               const QString& startDate, const QDateTime& generatedAt) {
    LogSink::log(QStringLiteral("📄 [Universal PDF] Generando reporte tipo: ReportType.custom"));
    // Read once and used twice: blocks built for A4 must not end up on a roll page, nor the
    // reverse.
    const bool a4 = isA4(settings.paperSize);
    const CustomReportLayout layout(family, generatedAt);
    CustomReportContent content = layout.build(data, endDate, a4, settings, startDate);
    pdf::PdfDocument document;
    if (a4) {
        pdf::A4Frame frame;
        // The footer goes to the frame, which draws it on the last page only.
        frame.lastPageFooter = content.a4Footer;
        document = pdf::PdfDocument::a4(std::move(content.blocks), pdf::Insets::all(40), std::move(frame));
    } else {
        // The roll is a single page, so its blocks are joined into one column first.
        document =
            pdf::PdfDocument::roll(pdf::RollWidth::mm80, pdf::column(std::move(content.blocks)), pdf::Insets::all(10));
    }
    document.setTitle(QStringLiteral("Reporte Personalizado"));
    return document;
}
