/*
 * Turns the custom report's lines into layout blocks, either for A4 sheets or for a receipt roll.
 * The entries are first split into three groups by the same sorting the device ticket uses, then
 * one of two builders lays them out in a fixed order: summary, payment methods, cash control. Both
 * builders leave out an empty group together with its title, and both pass labels and amounts
 * through shared helpers, so the wording of a value is the same on either paper. Nothing is
 * changed in the object while building; the font family and the generation time given at
 * construction are its only state.
 */
#include "presentation/screens/reports/sales/custom_report_layout.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "presentation/screens/reports/inventory/pdf/generic_table_pdf_layout.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_custom_report_template.h"

#include <QRegularExpression>

using namespace pdf;

namespace {

// These short accessors take the colours of the generic table report, so a colour changed there
// changes here too.
const QColor& purple() { return GenericTablePdfLayout::pdfPurple(); }
const QColor& greyText() { return GenericTablePdfLayout::pdfGreyText(); }
const QColor& greyBorder() { return GenericTablePdfLayout::pdfGreyBorder(); }
const QColor& greyLight() { return GenericTablePdfLayout::pdfGreyLight(); }
const QColor& greyHeader() { return GenericTablePdfLayout::pdfGreyHeader(); }
// The static is built on first use, so the returned reference stays valid for the rest of the run.
const QColor& lightGrey() {
    static const QColor color(QStringLiteral("#9E9E9E"));
    return color;
}

}  // namespace

const QColor& CustomReportLayout::pdfRed() {
    static const QColor color(QStringLiteral("#F44336"));
    return color;
}

// The texts of both layouts start from this style, which is how the one font family reaches all of
// them; sizes, weight and colour are added on top.
TextStyle CustomReportLayout::style(double size) const { return TextStyle{}.sized(size).inFamily(_family); }

// The sheet and the ticket receive the same three groups, so a line can't land in a different
// section depending on the paper. Only the A4 branch fills a4Footer.
CustomReportContent CustomReportLayout::build(const CustomReportEntries& data, const QString& endDate, bool isA4,
                                              const ClosingPreviewModel& settings, const QString& startDate) const {
    const CustomReportSections sorted = SunmiCustomReportTemplate::sections(data);
    if (isA4)
        return _buildA4Content(settings, startDate, endDate, sorted.summary, sorted.paymentMethods, sorted.cashControl);
    // The single inner value initialises blocks; a4Footer keeps its null default, since the roll
    // carries its closing line among its blocks.
    return {
        _buildTicketContent(settings, startDate, endDate, sorted.summary, sorted.paymentMethods, sorted.cashControl)};
}

// Builds the heading, information box and tables as one flow of blocks, and returns the closing
// line separately so that it can be placed at the foot of the last sheet instead of after the last
// table.
CustomReportContent CustomReportLayout::_buildA4Content(const ClosingPreviewModel& settings, const QString& startDate,
                                                        const QString& endDate, const CustomReportSection& summary,
                                                        const CustomReportSection& methods,
                                                        const CustomReportSection& cash) const {
    const QString period = startDate + QStringLiteral(" - ") + endDate;
    // The name is upper-cased on A4 only; the ticket prints it as stored. Address and phone are
    // optional, and an empty one adds no line.
    std::vector<BlockPtr> business{text(settings.businessName.toUpper(), style(20).inBold())};
    if (!settings.address.isEmpty()) business.push_back(text(settings.address, style(10).coloured(greyText())));
    if (!settings.phone.isEmpty())
        business.push_back(text(QStringLiteral("Tel: ") + settings.phone, style(10).coloured(greyText())));
    // One line each: the block is as wide as its widest line.
    const TextStyle right = style(10).aligned(TextAlign::right).overflowing(TextOverflow::clip);
    const BlockPtr report =
        column({text(QStringLiteral("REPORTE PERSONALIZADO"), right.sized(16).inBold().coloured(purple())),
                text(QStringLiteral("Periodo:"), right.coloured(greyText())), text(period, right.sized(12).inBold()),
                text(QStringLiteral("Generado: ") + LocaleFormat::date(_generatedAt, DatePatterns::kDayMonthTime),
                     right.sized(9).coloured(lightGrey()))},
               CrossAlign::end);
    // The report block takes its natural width and the business column gets what is left, so a
    // long address yields to the title and not the other way round.
    const BlockPtr heading = row({RowItem::flex(1, column(std::move(business))), RowItem::natural(report)}, 16);

    const BlockPtr info =
        infoBox({{QStringLiteral("REPORTE"), QStringLiteral("Personalizado")},
                 {QStringLiteral("PERÍODO"), period},
                 {QStringLiteral("GENERADO"), LocaleFormat::date(_generatedAt, DatePatterns::kDayTime)}},
                {.label = greyText(), .fill = greyLight(), .border = greyBorder(), .family = _family});

    CustomReportContent content;
    content.blocks = {heading, space(20), info, space(7), rule(RuleStyle::solid(1, greyBorder(), 1)), space(10)};
    // Adds title, gap, table and gap as a unit. The early return keeps an empty group from leaving
    // a lone title or a double space behind. It captures content by reference, so the order of the
    // calls below is the order on the page.
    const auto section = [&](const QString& title, const CustomReportSection& entries, bool highlight) {
        if (entries.empty()) return;
        content.blocks.push_back(_buildSectionTitle(title));
        content.blocks.push_back(space(5));
        content.blocks.push_back(_buildStyledTable(entries, highlight));
        content.blocks.push_back(space(20));
    };
    section(QStringLiteral("RESUMEN OPERATIVO"), summary, false);
    section(QStringLiteral("DETALLE POR MÉTODOS DE PAGO"), methods, false);
    // Only cash control asks for highlighting; a negative amount in the other two tables stays
    // black.
    section(QStringLiteral("CONTROL DE CAJA (DIFERENCIAS)"), cash, true);
    content.a4Footer = column(
        {rule(RuleStyle::solid(0.5, greyBorder(), 4)),
         text(QStringLiteral("--- Fin del Reporte ---"), style(9).coloured(lightGrey()).aligned(TextAlign::center))});
    return content;
}

// Lays out the narrow ticket: centred heading, up to three groups of label and value rows, then
// the closing line. The groups are plain rows and not tables, and no amount is coloured.
std::vector<BlockPtr> CustomReportLayout::_buildTicketContent(const ClosingPreviewModel& settings,
                                                              const QString& startDate, const QString& endDate,
                                                              const CustomReportSection& summary,
                                                              const CustomReportSection& methods,
                                                              const CustomReportSection& cash) const {
    // Any paper setting containing "44" selects the smaller type. "44mm" gives 8 for rows, 9 for
    // titles and 10 for the business name; "80mm" or "58mm" gives 9, 10 and 12.
    const bool small = settings.paperSize.contains(QLatin1String("44"));
    const double base = small ? 8 : 9;
    const double heading = small ? 9 : 10;
    const TextStyle centred = style(base).aligned(TextAlign::center);
    const RuleStyle dashed = RuleStyle::dashes(0.5, Qt::black, 1, 3, 3);
    std::vector<BlockPtr> blocks{text(settings.businessName, centred.sized(small ? 10 : 12).inBold()),
                                 space(5),
                                 text(QStringLiteral("REPORTE PERSONALIZADO"), centred.sized(heading).inBold()),
                                 text(startDate + QStringLiteral(" - ") + endDate, centred),
                                 space(5),
                                 rule(dashed),
                                 space(5)};
    // The table holds pointers so the groups aren't copied; they refer to the parameters, which
    // outlive this function's loop.
    const std::pair<QString, const CustomReportSection*> sections[] = {
        {QStringLiteral("RESUMEN"), &summary},
        {QStringLiteral("MÉTODOS DE PAGO"), &methods},
        {QStringLiteral("CONTROL DE CAJA"), &cash},
    };
    // The index is needed besides the entry, because the separator below depends on the position.
    for (int i = 0; i < 3; ++i) {
        const CustomReportSection& entries = *sections[i].second;
        if (entries.empty()) continue;
        blocks.push_back(text(sections[i].first, style(heading).inBold()));
        blocks.push_back(space(2));
        // The label goes to valueText along with the amount, since the text of a value depends on
        // both and not on the number alone.
        for (const auto& [label, amount] : entries)
            blocks.push_back(_buildTicketRow(label, SunmiCustomReportTemplate::valueText(label, amount), base));
        blocks.push_back(space(5));
        // A separator follows the first two groups but not the last. With summary and cash control
        // filled and no payment methods, the skipped group adds no rule of its own, so just one
        // stands between the two.
        if (i < 2) blocks.push_back(rule(dashed));
    }
    blocks.push_back(space(15));
    // Two sizes below the rows: 6 on the small ticket, 7 otherwise.
    blocks.push_back(text(QStringLiteral("--- Fin del Reporte ---"), centred.sized(base - 2)));
    // The last block is a full stop of size 1 in white, so it takes part in the layout without
    // showing on white paper.
    blocks.push_back(text(QStringLiteral("."), centred.sized(1).coloured(Qt::white)));
    return blocks;
}

// The value keeps its natural width and the label takes the rest of the line, which lines the
// amounts up at the right edge whatever the label's length.
BlockPtr CustomReportLayout::_buildTicketRow(const QString& label, const QString& value, double fontSize) const {
    return padded(row({RowItem::flex(1, _renderRichLabel(label, fontSize)),
                       RowItem::natural(text(value, style(fontSize).inBold().aligned(TextAlign::right)))},
                      4),
                  Insets{0, 1.5, 0, 1.5});
}

BlockPtr CustomReportLayout::_renderRichLabel(const QString& label, double fontSize) const {
    // The first group is greedy and the digits must end the label, so only the last bracket
    // counts: "Visa (2) (5)" splits into "Visa (2) " and "5". "Efectivo (USD)" has no digits and
    // fails to match. Being static, the pattern is compiled once.
    static const QRegularExpression counted(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = counted.match(label);
    if (!match.hasMatch()) return text(label, style(fontSize));
    const TextStyle plain = style(fontSize).overflowing(TextOverflow::clip);
    // Three pieces are set side by side because each text block has one style. The space before
    // the bracket stays in the first piece, so the label reads the same as in one run.
    return row({RowItem::natural(text(match.captured(1) + QStringLiteral("("), plain)),
                RowItem::natural(text(match.captured(2), plain.inBold())),
                RowItem::natural(text(QStringLiteral(")"), plain))});
}

// Builds the two-column table of one group for A4, with the negative or missing amounts in red
// when the caller asks for it.
BlockPtr CustomReportLayout::_buildStyledTable(const CustomReportSection& section, bool highlightNegative) const {
    TableStyle tableStyle;
    // The concept column is twice as wide as the amount column.
    tableStyle.columnWidths = {3, 1.5};
    tableStyle.cellPadding = Insets::all(6);
    tableStyle.lineWidth = 0.5;
    tableStyle.lineColor = greyBorder();
    // This counts rows from the top of the list, so the CONCEPTO row has to be pushed before any
    // entry.
    tableStyle.headerRows = 1;
    tableStyle.headerFill = greyHeader();
    const TextStyle bold = style(10).inBold();
    std::vector<TableRow> rows;
    rows.push_back(
        {{text(QStringLiteral("CONCEPTO"), bold), text(QStringLiteral("MONTO"), bold.aligned(TextAlign::right))}});
    for (const auto& [label, amount] : section) {
        // The word is tested as well as the sign because a shortage may be stored as a positive
        // number: "Faltante" with 50 turns red, "Sobrante" with 50 stays black, and any label with
        // -50 turns red.
        const bool red = highlightNegative && (label.toLower().contains(QLatin1String("faltante")) || amount < 0);
        rows.push_back({{_renderRichLabel(label, 10),
                         text(SunmiCustomReportTemplate::valueText(label, amount),
                              bold.aligned(TextAlign::right).coloured(red ? pdfRed() : QColor(Qt::black)))}});
    }
    return table(std::move(tableStyle), std::move(rows));
}

// The rule is part of the title's own column, so title and underline are handed on as one block.
BlockPtr CustomReportLayout::_buildSectionTitle(const QString& title) const {
    return column(
        {text(title, style(12).inBold().coloured(purple())), space(4), rule(RuleStyle::solid(1.5, purple(), 1.5))});
}
