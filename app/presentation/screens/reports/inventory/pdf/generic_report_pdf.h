#pragma once
// The one document of the table reports, A4 or roll as the inventory paper
// setting says, and the rules it is built by: the paper, the heading name
// and the file name. Settings are read afresh at every build.

#include "presentation/screens/reports/inventory/pdf/report_output_deps.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the outputs read of the settings; a record not loaded yet leaves its
// fields missing.
struct ReportOutputSettings {
    std::optional<QString> inventoryPrinterName{};
    std::optional<QString> inventoryPaperSize{};
    std::optional<QString> businessEmail{};
    std::optional<QString> businessName{};
    std::optional<QString> address{};
    std::optional<QString> phone{};

    static ReportOutputSettings read(const ReportOutputDeps& deps);
    // The stored business name, or "Mi Negocio" when it is missing or blank.
    QString headingName() const;
};

struct ReportPaper {
    bool a4 = true;
    pdf::RollWidth roll = pdf::RollWidth::mm80;  // when not A4

    // "A4" in any case, or no setting: A4; otherwise a roll of 58 or 44 mm
    // when the text holds that number, else 80 mm.
    static ReportPaper of(const std::optional<QString>& setting);
};

// The title in lower case with blanks as "_", made one safe file name:
// characters no file name may hold become "_", ".." goes, and so do leading
// dots and blanks; at most 120 characters, "reporte" when nothing is left;
// then ".pdf".
QString reportFileName(const QString& title);

// The report font from the assets, loaded once; its family name. Throws when
// the font cannot be loaded.
QString reportFontFamily();

// What the report covers (its range, or its filter): `period`, or the
// subtitle when the caller gave none.
QString reportPeriod(const QString& subtitle, const QString& period);

// The document for settings already read.
pdf::PdfDocument buildReportDocument(const ReportOutputSettings& settings, const QStringList& headers,
                                     const QList<QStringList>& rows, const QString& subtitle, const QString& title,
                                     const QString& period = {});

pdf::PdfDocument _buildReportPdf(const QStringList& headers, const ReportOutputDeps& deps,
                                 const QList<QStringList>& rows, const QString& subtitle, const QString& title,
                                 const QString& period = {});
