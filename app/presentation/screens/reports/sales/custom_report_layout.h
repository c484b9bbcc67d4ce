#pragma once
// The custom sales report as layout-kit blocks: its lines sorted into summary,
// payment methods and cash control by the words of their labels (the rule of
// the device ticket), on an A4 sheet or an 80 mm roll.

#include "domain/models/closing_preview_model.h"
#include "domain/models/custom_report_entry.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"

#include <QDateTime>
#include <QString>
#include <utility>
#include <vector>

using CustomReportSection = std::vector<std::pair<QString, double>>;

struct CustomReportContent {
    std::vector<pdf::BlockPtr> blocks;
    // A4 only: the rule and closing line at the foot of the last sheet.
    pdf::BlockPtr a4Footer{};
};

class CustomReportLayout {
public:
    static const QColor& pdfRed();  // a shortage on A4

    // `family`: the report's font (empty: Helvetica); `generatedAt`: the time
    // the heading and information box show.
    CustomReportLayout(QString family, QDateTime generatedAt)
        : _family(std::move(family)), _generatedAt(std::move(generatedAt)) {}

    CustomReportContent build(const CustomReportEntries& data, const QString& endDate, bool isA4,
                              const ClosingPreviewModel& settings, const QString& startDate) const;

private:
    CustomReportContent _buildA4Content(const ClosingPreviewModel& settings, const QString& startDate,
                                        const QString& endDate, const CustomReportSection& summary,
                                        const CustomReportSection& methods, const CustomReportSection& cash) const;
    std::vector<pdf::BlockPtr> _buildTicketContent(const ClosingPreviewModel& settings, const QString& startDate,
                                                   const QString& endDate, const CustomReportSection& summary,
                                                   const CustomReportSection& methods,
                                                   const CustomReportSection& cash) const;
    pdf::BlockPtr _buildTicketRow(const QString& label, const QString& value, double fontSize) const;
    // "Total Facturas (12)": the text, "(", the digits in bold, ")"; any
    // other label plainly.
    pdf::BlockPtr _renderRichLabel(const QString& label, double fontSize) const;
    pdf::BlockPtr _buildStyledTable(const CustomReportSection& section, bool highlightNegative = false) const;
    pdf::BlockPtr _buildSectionTitle(const QString& title) const;
    pdf::TextStyle style(double size) const;

    QString _family;
    QDateTime _generatedAt;
};
