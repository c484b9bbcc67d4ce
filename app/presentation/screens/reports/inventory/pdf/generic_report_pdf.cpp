/*
 * Turns a report's headers and text rows into a PDF document and derives its file name. A snapshot
 * of two settings records comes first; its paper text picks A4 or a roll, and its heading name
 * goes into whichever layout is built. The report font is loaded before any block is laid out, so
 * a missing regular face ends the build with an exception that callers must catch. The only state
 * kept between calls is the pair of font registration ids.
 */
#include "presentation/screens/reports/inventory/pdf/generic_report_pdf.h"

#include "core/log_sink.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/reports/inventory/pdf/generic_table_pdf_layout.h"

#include <QDebug>
#include <QFontDatabase>
#include <stdexcept>

namespace {

constexpr int kMaxNameLength = 120;
const QString kFontAsset = QStringLiteral(":/assets/fonts/open-sans.regular.ttf");
const QString kBoldFontAsset = QStringLiteral(":/assets/fonts/open-sans.bold.ttf");

// Control characters count as forbidden along with the listed punctuation, which covers codes that
// isSpace() does not match.
bool forbiddenInName(QChar c) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.category() == QChar::Other_Control || forbidden.contains(c);
}

}  // namespace

// The two records are checked separately: a null value() leaves only that record's fields empty,
// so a report can be built before either has loaded.
ReportOutputSettings ReportOutputSettings::read(const ReportOutputDeps& deps) {
    ReportOutputSettings settings;
    if (const GeneralSettingsModel* general = deps.generalSettings->state().value()) {
        settings.inventoryPrinterName = general->inventoryPrinterName;
        settings.inventoryPaperSize = general->inventoryPaperSize;
        settings.businessEmail = general->businessEmail;
    }
    if (const ClosingPreviewModel* closing = deps.closingSettings->state().value()) {
        settings.businessName = closing->businessName;
        settings.address = closing->address;
        settings.phone = closing->phone;
    }
    return settings;
}

QString ReportOutputSettings::headingName() const {
    // Trimming is only for the test; a name with outer blanks is returned as stored.
    if (!businessName || businessName->trimmed().isEmpty()) return QStringLiteral("Mi Negocio");
    return *businessName;
}

ReportPaper ReportPaper::of(const std::optional<QString>& setting) {
    const QString paper = setting.value_or(QStringLiteral("A4"));
    if (paper.toUpper() == QLatin1String("A4")) return {};
    ReportPaper roll;
    roll.a4 = false;
    // "58mm" gives mm58. Text with neither 58 nor 44, such as "80mm", falls through to mm80, so an
    // unknown setting still prints on a roll.
    roll.roll = paper.contains(QLatin1String("58"))   ? pdf::RollWidth::mm58
                : paper.contains(QLatin1String("44")) ? pdf::RollWidth::mm44
                                                      : pdf::RollWidth::mm80;
    return roll;
}

QString reportFileName(const QString& title) {
    // "Stock A/B: 10" becomes "stock_a_b__10.pdf", the colon and the blank each giving one "_". A
    // title of "..." loses all its dots and becomes "reporte.pdf".
    QString name = title.toLower();
    for (QChar& c : name)
        if (c.isSpace() || forbiddenInName(c)) c = u'_';
    while (name.contains(QLatin1String(".."))) name.remove(QLatin1String(".."));
    while (!name.isEmpty() && (name.front() == u'.' || name.front() == u' ')) name.remove(0, 1);
    // Cut before the suffix is added, so the extension survives and the result has at most 124
    // characters.
    name.truncate(kMaxNameLength);
    if (name.isEmpty()) name = QStringLiteral("reporte");
    return name + QStringLiteral(".pdf");
}

QString reportFontFamily() {
    // The static ids register each face once per process. A failed id of -1 is kept too, so later
    // calls throw again instead of retrying.
    static const int id = QFontDatabase::addApplicationFont(kFontAsset);
    // The same family's bold face: bold text in the reports is drawn with it.
    static const int bold = QFontDatabase::addApplicationFont(kBoldFontAsset);
    // A missing bold face is only logged, whereas the regular one is required.
    if (bold < 0) LogSink::warning(QStringLiteral("No se pudo cargar ") + kBoldFontAsset);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw std::runtime_error("No se pudo cargar la fuente del reporte (" + kFontAsset.toStdString() + ").");
    return families.front();
}

QString reportPeriod(const QString& subtitle, const QString& period) { return period.isEmpty() ? subtitle : period; }

pdf::PdfDocument buildReportDocument(const ReportOutputSettings& settings, const QStringList& headers,
                                     const QList<QStringList>& rows, const QString& subtitle, const QString& title,
                                     const QString& period) {
    const QString family = reportFontFamily();
    const GenericTablePdfLayout layout(family);
    const ReportPaper paper = ReportPaper::of(settings.inventoryPaperSize);
    pdf::PdfDocument document;
    if (paper.a4) {
        pdf::A4Frame frame;
        // The frame moves into the returned document, so the callback holds its own copy of the
        // family. Page 2 of 5 reads "Página 2 de 5".
        frame.pageFooter = [family](int page, int pages) {
            return pdf::text(QStringLiteral("Página %1 de %2").arg(page).arg(pages),
                             pdf::TextStyle{}
                                 .sized(8)
                                 .coloured(QColor(QStringLiteral("#757575")))
                                 .aligned(pdf::TextAlign::right)
                                 .inFamily(family));
        };
        document = pdf::PdfDocument::a4(layout.buildA4(settings.address.value_or(QString()), settings.headingName(),
                                                       settings.phone.value_or(QString()), headers, rows, subtitle,
                                                       title, reportPeriod(subtitle, period)),
                                        pdf::Insets::all(40), std::move(frame));
    } else {
        // The roll gets no address, phone or page footer.
        document =
            pdf::PdfDocument::roll(paper.roll,
                                   pdf::column(layout.buildTicket(settings.headingName(), headers, rows, subtitle,
                                                                  title, reportPeriod(subtitle, period))),
                                   pdf::Insets::all(10));
    }
    document.setTitle(title);
    return document;
}

pdf::PdfDocument _buildReportPdf(const QStringList& headers, const ReportOutputDeps& deps,
                                 const QList<QStringList>& rows, const QString& subtitle, const QString& title,
                                 const QString& period) {
    return buildReportDocument(ReportOutputSettings::read(deps), headers, rows, subtitle, title, period);
}
