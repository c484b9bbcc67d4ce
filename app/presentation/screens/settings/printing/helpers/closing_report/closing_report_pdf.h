#pragma once
// The cash-closing report as a PDF document: the plain or the shift layout,
// on A4 (a multi-page flow) or on an 80, 58 or 44 mm roll (one page).

#include <qcoro/qcorotask.h>
// The default arguments below build an empty optional of the full json type.
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

// Without `data` the sample closing is laid out (the design screen's test
// print). Throws ClosingReportError when a value has the wrong kind.
pdf::PdfDocument buildClosingPreviewPdf(const ClosingPreviewModel& design,
                                        const std::optional<ClosingReportData>& data = std::nullopt);
QCoro::Task<pdf::PdfDocument> generateClosingPreviewPdf(ClosingPreviewModel design,
                                                        std::optional<ClosingReportData> data = std::nullopt);

// The plain layouts, for closings without work shifts.
std::vector<pdf::BlockPtr> buildA4Layout(const ClosingPreviewModel& design, const ClosingReportData& data);
pdf::BlockPtr buildTicketLayout(const ClosingPreviewModel& design, const ClosingReportData& data);

namespace closing_report {

// Cells, titles and rows shared with the shift layouts.
pdf::BlockPtr _paddText(const QString& text, bool isHeader = false, bool alignRight = false);
pdf::BlockPtr _buildSectionTitle(const QString& title, const QColor& accent);
pdf::BlockPtr _buildTicketRow(const QString& label, const QString& value, const pdf::TextStyle& style);

// The A4 heading: the business on the left; title, number (when the design
// shows it) and date on the right.
pdf::BlockPtr a4Heading(const ClosingPreviewModel& design, const ClosingReportData& data, const QString& title,
                        bool gapAboveAddress);
// The A4 box of who closed and when, and the rule under it.
void addA4InfoBox(std::vector<pdf::BlockPtr>& blocks, const QString& userLabel, const ClosingReportData& data);
// An A4 section: its title in the accent colour over `body`.
void addA4Section(std::vector<pdf::BlockPtr>& blocks, const QString& title, pdf::BlockPtr body);

// The roll's text styles; smaller on the 44 mm roll.
struct TicketStyles {
    pdf::TextStyle name, title, normal, bold, small, smallBold;
};
TicketStyles ticketStyles(const QString& paperSize);
pdf::BlockPtr ticketDashedRule();
pdf::BlockPtr ticketSolidRule();
// The roll's observations under `label` (when there are any and the design
// shows them), then the report's end.
void addTicketEnd(std::vector<pdf::BlockPtr>& blocks, const QString& label, const ClosingPreviewModel& design,
                  const ClosingReportData& data, const TicketStyles& styles);

// Movement totals after the fallback to the map's own totals on exactly 0.
struct MovementTotals {
    double additions = 0;
    double withdrawals = 0;
};
// A4 classification: "gasto" and other types count in neither total.
MovementTotals a4MovementTotals(const ClosingReportData& data);
// Roll (and shift layouts) classification: anything not an addition is a withdrawal.
MovementTotals rollMovementTotals(const ClosingReportData& data);

struct MethodRow {
    QString name, expected, reported;
    bool hasDiff = false;
};
std::vector<MethodRow> methodRows(const ClosingReportData& data);
double expectedTotal(const ClosingReportData& data);
// The closure's payments ("totalSales"); a map without them gives the expected
// total less what the movements put in or took out. Expected amounts never
// hold the opening float, so it is never taken off again.
double salesFigure(const ClosingReportData& data, const MovementTotals& movements);

namespace colors {
inline const QColor accent{0x51, 0x2D, 0xA8};
inline const QColor secondary{0x61, 0x61, 0x61};
inline const QColor lines{0xBD, 0xBD, 0xBD};
inline const QColor infoFill{0xF5, 0xF5, 0xF5};
inline const QColor headerFill{0xEE, 0xEE, 0xEE};
inline const QColor red{244, 67, 54};
inline const QColor blue{33, 150, 243};
}  // namespace colors

}  // namespace closing_report
