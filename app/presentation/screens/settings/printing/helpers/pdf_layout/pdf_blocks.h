#pragma once
// The building blocks of printed documents. A document is a tree of
// immutable blocks made with the functions below; the page forms of
// PdfDocument (pdf_document.h) measure the tree with the writer's own font
// metrics and place it.
//
//   using namespace pdf;
//   auto title = text("CIERRE DE CAJA", TextStyle{}.sized(18).inBold().coloured(QColor("#512DA8")));
//   auto totals = table({.columnWidths = {3, 1.5}, .cellPadding = Insets::all(8), .lineWidth = 0.5,
//                        .lineColor = QColor("#BDBDBD")},
//                       {{{text("Total Esperado"), text("1,500.00", right)}}});
//   PdfDocument report = PdfDocument::a4({title, space(20), totals});
//
// Widths: a block takes the width it is given (a column's children the whole
// column, a row's items their share) unless said otherwise below.
// Splitting: only columns and tables continue on the next A4 page; any other
// block moves on whole.

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_page.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace pdf {

class Metrics;
class Block;
using BlockPtr = std::shared_ptr<const Block>;

// The parts of a block cut to fit a height: `head` goes on this page,
// `tail` on the next. {null, null} means the block does not split there.
struct Split {
    BlockPtr head;
    BlockPtr tail;
};

class Block : public std::enable_shared_from_this<Block> {
public:
    virtual ~Block() = default;
    // Height at `width`.
    virtual double measure(Metrics& metrics, double width) const = 0;
    // The width the block would take on its own (the longest text line, the
    // widest child); 0 for blocks that take whatever they are given.
    virtual double naturalWidth(Metrics&) const { return 0; }
    // Adds the block's items to `page`, its top-left corner at `at`.
    virtual void place(Metrics& metrics, QPointF at, double width, LaidPage& page) const = 0;
    // Cuts the block so that its head is at most `height` tall. Blocks that
    // do not split answer {null, null}.
    virtual Split split(Metrics&, double /*width*/, double /*height*/) const { return {}; }
};

// --- Text and space ---------------------------------------------------------

// Helvetica text in `style`; "\n" starts a new line.
BlockPtr text(QString content, TextStyle style = {});
// Empty space: `height` tall in a column; `width` wide as a row item.
BlockPtr space(double height, double width = 0);

// --- Arrangement -------------------------------------------------------------

// Where a column puts children narrower than itself. `stretch` gives each the
// whole width (texts then align themselves); the others give each child its
// natural width, placed at the start, centre or end.
enum class CrossAlign { stretch, start, center, end };

// Children one under the other. Splits between its children (and inside a
// child that splits).
BlockPtr column(std::vector<BlockPtr> children, CrossAlign align = CrossAlign::stretch);

// One item of a row: a share of the free width by weight (`flex`), a fixed
// width, or the item's natural width (`natural`, never more than is left).
struct RowItem {
    enum class Kind { flex, fixed, natural };
    Kind kind = Kind::flex;
    double value = 1;
    BlockPtr block{};

    static RowItem flex(double weight, BlockPtr block) { return {Kind::flex, weight, std::move(block)}; }
    static RowItem fixed(double width, BlockPtr block) { return {Kind::fixed, width, std::move(block)}; }
    static RowItem natural(BlockPtr block) { return {Kind::natural, 0, std::move(block)}; }
};

enum class RowAlign { top, center, bottom };

// Items side by side, `gap` points apart; fixed and natural widths are taken
// first and the rest is shared among the flex items in proportion to their
// weights. As tall as its tallest item.
BlockPtr row(std::vector<RowItem> items, double gap = 0, RowAlign align = RowAlign::top);
// `children` in columns of equal width, `gap` points apart.
BlockPtr equalColumns(std::vector<BlockPtr> children, double gap = 0);

// --- Lines and boxes ----------------------------------------------------------

// A solid or dashed line across the width, centred in its band.
BlockPtr rule(RuleStyle style);

struct BoxStyle {
    QColor fill{};  // invalid: not filled
    QColor borderColor = Qt::black;
    double borderWidth = 0;  // 0: no border
    double radius = 0;
    Insets padding{};                   // inside the border
    double width = 0;                   // 0: the whole width given
    TextAlign align = TextAlign::left;  // where a box narrower than its space sits
};

// `child` inside a border and padding, on a fill.
BlockPtr box(BlockPtr child, BoxStyle style);
// `child` with space around it.
BlockPtr padded(BlockPtr child, Insets padding);

// --- Tables -------------------------------------------------------------------

struct TableStyle {
    // Relative widths, one per column: {5, 2, 3} gives the first column half
    // of the table.
    std::vector<double> columnWidths{};
    Insets cellPadding{};
    // Lines around and between all cells; 0: none.
    double lineWidth = 0;
    QColor lineColor = Qt::black;
    // How many of the first rows are the header, repeated on every page the
    // table continues on.
    int headerRows = 0;
    QColor headerFill{};  // invalid: not filled
    // A rule along the bottom of the header (the rolls' dashed one); its band
    // is not used.
    bool headerRule = false;
    RuleStyle headerRuleStyle = RuleStyle::dashes(0.5, Qt::black);
};

struct TableRow {
    std::vector<BlockPtr> cells{};  // one per column; missing cells stay empty
    QColor fill{};                  // invalid: the header fill for header rows, else none
};

// Rows of cells in columns of relative width; cells sit at the top of their
// row. On the A4 flow a table splits between rows, with its header on each
// page; a header with no row after it moves on with the rows.
BlockPtr table(TableStyle style, std::vector<TableRow> rows);

// --- Shared document pieces ------------------------------------------------------

// A label over its value, left-aligned: the label at 9 pt bold in `color`,
// 2 pt of space, the value at 12 pt bold in black; in `family` when given.
BlockPtr _infoField(const QString& label, const QString& value, const QColor& color, const QString& family = {});

// How a report's info box is painted.
struct InfoBoxLook {
    QColor label;  // the labels' colour
    QColor fill;
    QColor border;
    double borderWidth = 0.5;
    QString family{};  // empty: the document's own
};
// The A4 report's info box: equal columns of label over value on a tinted,
// rounded box.
BlockPtr infoBox(const std::vector<std::pair<QString, QString>>& fields, const InfoBoxLook& look);

// The roll report's last lines: "*** FIN REPORTE ***" after a gap, and a
// white dot under it so the cut leaves the mark whole.
void addReportEnd(std::vector<BlockPtr>& blocks);

}  // namespace pdf
