/*
 * Arranges the same report data as two block lists, one for A4 pages and one for a receipt roll.
 * The A4 list runs from a two-sided heading through a summary box to a real table, while the
 * ticket writes each record as stacked "header: cell" lines because a roll is too narrow for
 * columns. Both pair cells with headers by position and tolerate rows of a different length.
 * Nothing is drawn or measured here, and the sole instance state is the font family that style()
 * puts on every text.
 */
#include "presentation/screens/reports/inventory/pdf/generic_table_pdf_layout.h"

#include <algorithm>

using namespace pdf;

// This and the other colours are function-local statics: each is parsed on first use, and the
// returned reference stays valid for later calls.
const QColor& GenericTablePdfLayout::pdfPurple() {
    static const QColor color(QStringLiteral("#512DA8"));
    return color;
}
const QColor& GenericTablePdfLayout::pdfGreyText() {
    static const QColor color(QStringLiteral("#616161"));
    return color;
}
const QColor& GenericTablePdfLayout::pdfGreyBorder() {
    static const QColor color(QStringLiteral("#BDBDBD"));
    return color;
}
const QColor& GenericTablePdfLayout::pdfGreyHeader() {
    static const QColor color(QStringLiteral("#EEEEEE"));
    return color;
}
const QColor& GenericTablePdfLayout::pdfGreyLight() {
    static const QColor color(QStringLiteral("#F5F5F5"));
    return color;
}

// Texts should start from this style; one built from a bare TextStyle would not carry the report's
// family.
TextStyle GenericTablePdfLayout::style(double size) const { return TextStyle{}.sized(size).inFamily(_family); }

std::vector<BlockPtr> GenericTablePdfLayout::buildA4(const QString& address, const QString& headingName,
                                                     const QString& phone, const QStringList& headers,
                                                     const QList<QStringList>& rows, const QString& subtitle,
                                                     const QString& title, const QString& period) const {
    // The name is the only part that is certain to be there; address and phone add their own
    // blocks, so an empty one leaves no blank line or gap.
    std::vector<BlockPtr> business{text(headingName, style(22).inBold())};
    if (!address.isEmpty()) {
        business.push_back(space(4));
        business.push_back(text(address, style(11).coloured(pdfGreyText())));
    }
    if (!phone.isEmpty()) business.push_back(text(QStringLiteral("Tel: ") + phone, style(11).coloured(pdfGreyText())));
    // The right side of the heading: title and subtitle are right-aligned as text and also pushed
    // to the column's end, so their right edges line up.
    const BlockPtr report =
        column({text(title.toUpper(), style(18).inBold().coloured(pdfPurple()).aligned(TextAlign::right)),
                text(subtitle, style(11).coloured(pdfGreyText()).aligned(TextAlign::right))},
               CrossAlign::end);
    // The business column is the flexible item and the title column keeps its natural width, with
    // 16 between them.
    const BlockPtr heading = row({RowItem::flex(1, column(std::move(business))), RowItem::natural(report)}, 16);

    BoxStyle summaryBox;
    summaryBox.fill = pdfGreyLight();
    summaryBox.borderColor = pdfGreyBorder();
    summaryBox.borderWidth = 0.5;
    summaryBox.radius = 6;
    summaryBox.padding = Insets::all(12);
    // REGISTROS counts the data rows without the header row, so an empty report shows 0.
    const BlockPtr summary = box(
        equalColumns({_infoField(QStringLiteral("REPORTE"), title, pdfGreyText(), _family),
                      _infoField(QStringLiteral("PERÍODO"), period, pdfGreyText(), _family),
                      _infoField(QStringLiteral("REGISTROS"), QString::number(rows.size()), pdfGreyText(), _family)}),
        summaryBox);

    // The blocks are listed in reading order, and the table comes last because it is the part that
    // grows with the data.
    return {heading,
            space(20),
            summary,
            space(7),
            rule(RuleStyle::solid(1, pdfGreyBorder(), 1)),
            space(10),
            _buildSectionTitle(pdfPurple()),
            space(8),
            _buildA4Table(headers, rows)};
}

BlockPtr GenericTablePdfLayout::_buildA4Table(const QStringList& headers, const QList<QStringList>& rows) const {
    const int columns = int(headers.size());
    TableStyle tableStyle;
    // Each column has weight 1.0, so all are equally wide. With no headers one width is still
    // assigned, which keeps the list from being empty.
    tableStyle.columnWidths.assign(std::size_t(std::max(columns, 1)), 1.0);
    tableStyle.cellPadding = Insets::all(6);
    tableStyle.lineWidth = 0.5;
    tableStyle.lineColor = pdfGreyBorder();
    // The header row once, at the start; not repeated on later pages.
    tableStyle.headerRows = 0;
    std::vector<TableRow> tableRows;
    TableRow header;
    header.fill = pdfGreyHeader();
    // The header row is an ordinary first table row, told apart only by its fill and bold text.
    for (const QString& name : headers) header.cells.push_back(text(name, style(10).inBold()));
    tableRows.push_back(std::move(header));
    for (const QStringList& cells : rows) {
        TableRow line;
        // With 3 headers, a row of 5 cells gives 3 and a row of 2 gives 2. The size is cast to int
        // so that both arguments of std::min have one type.
        for (int i = 0; i < std::min(columns, int(cells.size())); ++i) line.cells.push_back(text(cells[i], style(10)));
        tableRows.push_back(std::move(line));
    }
    return table(std::move(tableStyle), std::move(tableRows));
}

std::vector<BlockPtr> GenericTablePdfLayout::buildTicket(const QString& headingName, const QStringList& headers,
                                                         const QList<QStringList>& rows, const QString& subtitle,
                                                         const QString& title, const QString& period) const {
    std::vector<BlockPtr> blocks{text(headingName, style(12).inBold().aligned(TextAlign::center)), space(2),
                                 text(title.toUpper(), style(10).inBold().aligned(TextAlign::center)),
                                 text(subtitle, style(8).coloured(pdfGreyText()).aligned(TextAlign::center))};
    // A caller that gives no period gets the subtitle back from reportPeriod(), so this test stops
    // the same line from printing twice.
    if (period != subtitle) blocks.push_back(text(period, style(8).coloured(pdfGreyText()).aligned(TextAlign::center)));
    blocks.push_back(space(8));
    blocks.push_back(rule(RuleStyle::solid(0.5, pdfGreyBorder(), 1)));
    for (const QStringList& cells : rows) {
        blocks.push_back(_buildTicketRow(headers, cells));
        // This gap follows the last record too, so 16 in all separates it from the closing line.
        blocks.push_back(space(6));
    }
    blocks.push_back(space(10));
    // The closing line is added even without records and then reads "--- Fin del Reporte (0) ---".
    blocks.push_back(
        text(QStringLiteral("--- Fin del Reporte (") + QString::number(rows.size()) + QStringLiteral(") ---"),
             style(8).aligned(TextAlign::center)));
    return blocks;
}

BlockPtr GenericTablePdfLayout::_buildTicketRow(const QStringList& headers, const QStringList& row) const {
    std::vector<BlockPtr> lines;
    // The shorter list decides: headers "Producto" and "Stock" with the single cell "Café" give
    // one line, "Producto: Café". The bound also keeps both index accesses in range.
    const int count = int(std::min(headers.size(), row.size()));
    for (int i = 0; i < count; ++i) {
        lines.push_back(text(headers[i] + QStringLiteral(": ") + row[i], style(8.5)));
        lines.push_back(space(1));
    }
    // The rule is added outside the padded lines, so a record with no matching cells still leaves
    // a separator.
    return column(
        {padded(column(std::move(lines)), Insets{0, 0, 0, 4}), rule(RuleStyle::solid(0.5, pdfGreyBorder(), 0.5))});
}

BlockPtr GenericTablePdfLayout::_buildSectionTitle(const QColor& color) const {
    return column(
        {text(QStringLiteral("DETALLE"), style(14).inBold()), space(4), rule(RuleStyle::solid(1.5, color, 1.5))});
}
