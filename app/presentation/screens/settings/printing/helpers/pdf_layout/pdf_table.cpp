/*
 * Lays out a table: column weights become widths, the cells measure themselves to give the row
 * heights, and fills, cell contents and rules are added to the page. Measuring, placing and
 * splitting share columnWidths and rowHeight, so the height a table asks for is the height it
 * paints. Nothing is cached, so each call works the sizes out anew from the width it is given. A
 * table cut at a page break yields two tables, and the second can be cut again.
 */
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_metrics.h"

#include <algorithm>
#include <numeric>

namespace pdf {

namespace {

class TableBlock final : public Block {
public:
    TableBlock(TableStyle style, std::vector<TableRow> rows) : _style(std::move(style)), _rows(std::move(rows)) {
        // Keeps `begin() + headerRows` within the rows for place and split, even if the style asks
        // for a negative count or for more header rows than there are.
        _style.headerRows = std::clamp(_style.headerRows, 0, int(_rows.size()));
    }

    double measure(Metrics& metrics, double width) const override {
        const std::vector<double> widths = columnWidths(width);
        double height = 0;
        for (const TableRow& row : _rows) height += rowHeight(metrics, row, widths);
        return height;
    }

    void place(Metrics& metrics, QPointF at, double width, LaidPage& page) const override {
        const std::vector<double> widths = columnWidths(width);
        std::vector<double> heights;
        for (const TableRow& row : _rows) heights.push_back(rowHeight(metrics, row, widths));
        const double total = std::accumulate(heights.begin(), heights.end(), 0.0);

        // Fills first, then the text, then the lines on top.
        double y = at.y();
        for (std::size_t r = 0; r < _rows.size(); ++r) {
            QColor fill = _rows[r].fill;
            // A row's own fill wins over the header's.
            if (!fill.isValid() && int(r) < _style.headerRows) fill = _style.headerFill;
            if (fill.isValid()) page.items.emplace_back(LaidBox{QRectF(at.x(), y, width, heights[r]), fill});
            y += heights[r];
        }
        y = at.y();
        for (std::size_t r = 0; r < _rows.size(); ++r) {
            double x = at.x();
            for (std::size_t c = 0; c < widths.size(); ++c) {
                // A row may have fewer cells than there are columns, or null ones; their space
                // stays blank. Cells beyond the last column are neither measured nor drawn.
                const BlockPtr cell = c < _rows[r].cells.size() ? _rows[r].cells[c] : nullptr;
                if (cell)
                    cell->place(metrics, QPointF(x + _style.cellPadding.left, y + _style.cellPadding.top),
                                cellWidth(widths[c]), page);
                x += widths[c];
            }
            y += heights[r];
        }
        if (_style.headerRule && _style.headerRows > 0) {
            // With one header row of 20 pt the rule lies 20 pt below the table's top.
            const double bottom = at.y() + std::accumulate(heights.begin(), heights.begin() + _style.headerRows, 0.0);
            const RuleStyle& rule = _style.headerRuleStyle;
            page.items.emplace_back(LaidLine{QLineF(at.x(), bottom, at.x() + width, bottom), rule.thickness, rule.color,
                                             rule.dashed, rule.dash, rule.gap});
        }
        if (_style.lineWidth <= 0 || _rows.empty()) return;
        auto line = [&](QLineF l) { page.items.emplace_back(LaidLine{l, _style.lineWidth, _style.lineColor}); };
        y = at.y();
        line(QLineF(at.x(), y, at.x() + width, y));
        // The top line is already drawn, so three rows end up with four horizontal lines.
        for (double h : heights) {
            y += h;
            line(QLineF(at.x(), y, at.x() + width, y));
        }
        double x = at.x();
        line(QLineF(x, at.y(), x, at.y() + total));
        for (double w : widths) {
            x += w;
            line(QLineF(x, at.y(), x, at.y() + total));
        }
    }

    // Between rows: the header and as many rows as fit, then the header
    // again with the rest.
    Split split(Metrics& metrics, double width, double height) const override {
        const std::vector<double> widths = columnWidths(width);
        const auto header = _rows.begin() + _style.headerRows;
        double used = 0;
        // The header is counted first because it is repeated in both pieces.
        for (auto it = _rows.begin(); it != header; ++it) used += rowHeight(metrics, *it, widths);
        auto cut = header;
        while (cut != _rows.end()) {
            const double h = rowHeight(metrics, *cut, widths);
            // Leaving kSlack aside, a 20 pt header and 30 pt rows in a height of 100 take 50, then
            // 80; the third row would need 110, so the cut falls after two rows.
            if (used + h > height + kSlack) break;
            used += h;
            ++cut;
        }
        // An empty Split means there is no useful cut: either not one body row fits under the
        // header, or all of them do.
        if (cut == header || cut == _rows.end()) return {};
        std::vector<TableRow> head(_rows.begin(), cut);
        std::vector<TableRow> tail(_rows.begin(), header);
        // The tail starts with the same header rows, so `headerRows` in the copied style holds for
        // it too.
        tail.insert(tail.end(), cut, _rows.end());
        return {std::make_shared<TableBlock>(_style, std::move(head)),
                std::make_shared<TableBlock>(_style, std::move(tail))};
    }

private:
    // Shares the width out by weight: weights 1 and 3 over 200 pt give 50 and 150. Negative
    // weights count as 0, and if no weight is positive each column gets width 0, which avoids
    // dividing by zero.
    std::vector<double> columnWidths(double width) const {
        std::vector<double> widths;
        double sum = 0;
        for (double w : _style.columnWidths) sum += std::max(0.0, w);
        for (double w : _style.columnWidths) widths.push_back(sum > 0 ? width * std::max(0.0, w) / sum : 0);
        return widths;
    }
    // Padding wider than the column leaves a width of 0, not a negative one.
    double cellWidth(double column) const { return std::max(0.0, column - _style.cellPadding.horizontal()); }
    double rowHeight(Metrics& metrics, const TableRow& row, const std::vector<double>& widths) const {
        double tallest = 0;
        for (std::size_t c = 0; c < widths.size() && c < row.cells.size(); ++c)
            if (row.cells[c]) tallest = std::max(tallest, row.cells[c]->measure(metrics, cellWidth(widths[c])));
        // A row without cells still takes up its vertical padding.
        return tallest + _style.cellPadding.vertical();
    }

    TableStyle _style;
    std::vector<TableRow> _rows;
};

}  // namespace

BlockPtr table(TableStyle style, std::vector<TableRow> rows) {
    return std::make_shared<TableBlock>(std::move(style), std::move(rows));
}

}  // namespace pdf
