// The PDF layout kit: geometry from the inspectable layout, and the written
// PDF read back with QtPdf and pdftotext.

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_metrics.h"
#include "support/pdf_read_back.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <numeric>

using namespace pdf;

namespace {

constexpr double kTolerance = 0.5;  // the writer keeps page sizes in whole points
// The label colour and the line colour are named because the checks compare laid-out items with
// the very values passed in.
const QColor kGrey(0x61, 0x61, 0x61);
const QColor kLines(0xBD, 0xBD, 0xBD);

// Throws when the text is missing, so the test fails with the text in the message instead of
// dereferencing null. Callers depend on whole-text matching: "CIERRE" and "CIERRE DE CAJA" are on
// the same page and have to be told apart. Keep the page alive while the reference is in use.
const LaidText& found(const LaidPage& page, const QString& text) {
    const LaidText* laid = page.findText(text);
    if (!laid) throw std::runtime_error("not laid out: " + text.toStdString());
    return *laid;
}

// Gives every cell of the row the same style; a row with mixed styles has to be built by hand.
TableRow cells(std::initializer_list<QString> texts, TextStyle style = {}) {
    TableRow row;
    for (const QString& t : texts) row.cells.push_back(text(t, style));
    return row;
}

}  // namespace

// One page holds each kind of element, so their effect on each other's position is tested too. The
// layout is checked first, to a millionth of a point, then the written file more loosely.
TEST(PdfLayoutKit, ASampleWithEveryElement) {
    const double margin = 40;
    // The width left between the margins; nearly every horizontal check below is derived from it.
    const double width = kA4Width - 2 * margin;
    const TextStyle right = TextStyle{}.aligned(TextAlign::right);
    // About 255 characters, far more than one line holds, so the same text can show wrapping,
    // ellipsis and clipping. It ends in a space, which matters for the clipped check further down.
    const QString longLine = QStringLiteral("Observaciones: ") + QStringLiteral("faltante de monedas ").repeated(12);
    // Several values are chosen so the checks can find an item by them: just one box has radius 6,
    // one is 320 wide, one text is oblique at size 11, and the solid rule is 1 thick where the
    // table lines are 0.5.
    PdfDocument document = PdfDocument::a4(
        {
            row({RowItem::flex(1, text(QStringLiteral("PANADERÍA LA ESPIGA"), TextStyle{}.sized(22).inBold())),
                 RowItem::natural(
                     text(QStringLiteral("CIERRE DE CAJA"),
                          TextStyle{}.sized(18).inBold().coloured(QColor("#512DA8")).aligned(TextAlign::right)))}),
            text(QStringLiteral("Centrado"), TextStyle{}.aligned(TextAlign::center)),
            space(20),
            box(equalColumns({_infoField(QStringLiteral("RESPONSABLE"), QStringLiteral("María"), kGrey),
                              _infoField(QStringLiteral("APERTURA"), QStringLiteral("08:00 AM"), kGrey),
                              _infoField(QStringLiteral("CIERRE"), QStringLiteral("06:00 PM"), kGrey)}),
                {.fill = QColor("#F5F5F5"),
                 .borderColor = kLines,
                 .borderWidth = 0.5,
                 .radius = 6,
                 .padding = Insets::all(12)}),
            rule(RuleStyle::solid(1, kLines)),
            table({.columnWidths = {2, 1, 1},
                   .cellPadding = Insets::all(6),
                   .lineWidth = 0.5,
                   .lineColor = kLines,
                   .headerRows = 1,
                   .headerFill = QColor("#EEEEEE"),
                   .headerRule = true},
                  {cells({"Método", "Esperado", "Reportado"}, TextStyle{}.inBold()),
                   cells({"Efectivo", "50,000.00", "₡49,990.00"}, right)}),
            rule(RuleStyle::dashes(0.5, Qt::black)),
            text(longLine, TextStyle{}.sized(11).inOblique()),
            text(longLine, TextStyle{}.overflowing(TextOverflow::ellipsis)),
            text(longLine, TextStyle{}.overflowing(TextOverflow::clip)),
            box(text(QStringLiteral("TOTAL A PAGAR: 17.41"), right),
                {.fill = QColor("#F5F5F5"), .padding = Insets::all(14), .width = 320, .align = TextAlign::right}),
        },
        Insets::all(margin));

    ASSERT_EQ(document.pageCount(), 1);
    const LaidPage& page = document.pages().front();
    EXPECT_EQ(page.size, QSizeF(kA4Width, kA4Height));

    // Alignment: right at the margin, centred on the page.
    const LaidText& title = found(page, QStringLiteral("CIERRE DE CAJA"));
    // The flexible item before it takes up the spare width, which pushes this naturally sized one
    // against the right margin.
    EXPECT_NEAR(title.rect.right(), margin + width, 1e-6);
    EXPECT_TRUE(title.style.bold);
    EXPECT_EQ(title.style.color, QColor("#512DA8"));
    const LaidText& centred = found(page, QStringLiteral("Centrado"));
    EXPECT_NEAR(centred.rect.center().x(), kA4Width / 2, 1e-6);
    EXPECT_NEAR(found(page, QStringLiteral("PANADERÍA LA ESPIGA")).rect.left(), margin, 1e-6);

    // The information box: fill, border, corners; three equal columns of
    // label over value, 2 pt apart, inside the border and padding.
    const std::vector<LaidBox> boxes = page.boxes();
    // No other box in the sample has this radius, so it identifies the information box.
    const auto info = std::find_if(boxes.begin(), boxes.end(), [](const LaidBox& b) { return b.radius == 6; });
    // Checked before use, as dereferencing the end iterator would be undefined; the later searches
    // do the same.
    ASSERT_NE(info, boxes.end());
    EXPECT_EQ(info->fill, QColor("#F5F5F5"));
    EXPECT_EQ(info->border, kLines);
    EXPECT_EQ(info->borderWidth, 0.5);
    // The border and padding lie within the given width, so the box fills the space between the
    // margins exactly.
    EXPECT_NEAR(info->rect.width(), width, 1e-6);
    const LaidText& label = found(page, QStringLiteral("RESPONSABLE"));
    const LaidText& value = found(page, QStringLiteral("María"));
    // 40 + 0.5 + 12 = 52.5: margin, then border, then padding.
    EXPECT_NEAR(label.rect.left(), margin + 0.5 + 12, 1e-6);
    EXPECT_NEAR(label.rect.top(), info->rect.top() + 0.5 + 12, 1e-6);
    // Sizes 9 and 12, the bold face and the black value come from _infoField itself; the sample
    // passes in just the two texts and the label colour.
    EXPECT_EQ(label.style.size, 9);
    EXPECT_TRUE(label.style.bold);
    EXPECT_EQ(label.style.color, kGrey);
    EXPECT_EQ(value.style.size, 12);
    EXPECT_TRUE(value.style.bold);
    EXPECT_EQ(value.style.color, QColor(Qt::black));
    EXPECT_NEAR(value.rect.top(), label.rect.bottom() + 2, 1e-6);
    // Border and padding take 12.5 on each side, and the rest is split in three with no gap, so
    // the labels start one and two thirds further right.
    const double third = (width - 2 * 12.5) / 3;
    EXPECT_NEAR(found(page, QStringLiteral("APERTURA")).rect.left() - label.rect.left(), third, 1e-6);
    EXPECT_NEAR(found(page, QStringLiteral("CIERRE")).rect.left() - label.rect.left(), 2 * third, 1e-6);

    // The table: header filled, its dashed rule, a line around every cell.
    const auto header =
        std::find_if(boxes.begin(), boxes.end(), [](const LaidBox& b) { return b.fill == QColor("#EEEEEE"); });
    ASSERT_NE(header, boxes.end());
    // The fill starts at the cell's edge, 6 points of padding above the header text. The line
    // thickness adds nothing to that offset.
    EXPECT_NEAR(header->rect.top(), found(page, QStringLiteral("Método")).rect.top() - 6, 1e-6);
    const std::vector<LaidLine> lines = page.lines();
    // Colour and thickness together single out the table's grid: the solid rule has the same
    // colour but is 1 thick, and the dashed rule is 0.5 thick but black.
    const int tableLines = int(std::count_if(
        lines.begin(), lines.end(), [](const LaidLine& l) { return l.color == kLines && l.thickness == 0.5; }));
    // Two rows need three horizontal lines and three columns need four vertical ones. Each is one
    // line along the whole table, not a piece per cell.
    EXPECT_EQ(tableLines, 3 + 4);  // rows: top, between, bottom; columns: 4 edges
    // The rule under the table header and the separate dashed rule; a third would mean that some
    // other line had become dashed.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const LaidLine& l) { return l.dashed; }), 2);
    // Right alignment ends at the cell's padding, 6 points before the table's edge.
    EXPECT_NEAR(found(page, QStringLiteral("₡49,990.00")).rect.right(), margin + width - 6, 1e-6);

    // Wrapping, ellipsis and clipping of one long text.
    const std::vector<LaidText> texts = page.texts();
    // Each wrapped line is a laid text of its own with the style of the whole, so counting them by
    // style gives the number of lines.
    const int wrapped = int(std::count_if(texts.begin(), texts.end(),
                                          [](const LaidText& t) { return t.style.oblique && t.style.size == 11; }));
    EXPECT_GE(wrapped, 2);
    for (const LaidText& t : texts) {
        // A clipped text keeps its full extent, which may pass the margin; its clip rectangle is
        // what limits it, and that is checked separately.
        if (t.clipped) continue;
        EXPECT_LE(t.rect.right(), margin + width + 1e-6) << t.text.toStdString();
    }
    const auto elided = std::find_if(texts.begin(), texts.end(),
                                     [](const LaidText& t) { return t.style.overflow == TextOverflow::ellipsis; });
    ASSERT_NE(elided, texts.end());
    // The shortened text ends in the single ellipsis character, U+2026, not in three dots.
    EXPECT_TRUE(elided->text.endsWith(QChar(0x2026)));
    const auto clipped = std::find_if(texts.begin(), texts.end(), [](const LaidText& t) { return t.clipped; });
    ASSERT_NE(clipped, texts.end());
    // Clipping leaves the words whole and hides what is outside the rectangle. The space at the
    // end is dropped in layout, hence trimmed().
    EXPECT_EQ(clipped->text, longLine.trimmed());
    EXPECT_NEAR(clipped->clip.width(), width, 1e-6);

    // A box of its own width at the right edge.
    const auto totals =
        std::find_if(boxes.begin(), boxes.end(), [](const LaidBox& b) { return b.rect.width() == 320; });
    ASSERT_NE(totals, boxes.end());
    EXPECT_NEAR(totals->rect.right(), margin + width, 1e-6);
    // This box has no border, so its 14 points of padding alone separate the text from the edge.
    EXPECT_NEAR(found(page, QStringLiteral("TOTAL A PAGAR: 17.41")).rect.right(), margin + width - 14, 1e-6);

    // And the same in the written PDF.
    const test_support::PdfReadBack back = test_support::readPdf(document.toPdf());
    ASSERT_TRUE(back.loaded) << back.error.toStdString();
    ASSERT_EQ(back.pageCount, 1);
    EXPECT_NEAR(back.pageSizes[0].width(), kA4Width, kTolerance);
    EXPECT_NEAR(back.pageSizes[0].height(), kA4Height, kTolerance);
    // The amount is looked for without its currency sign here; the layout check above covers the
    // sign.
    for (const char* expected : {"PANADERÍA LA ESPIGA", "CIERRE DE CAJA", "RESPONSABLE", "08:00 AM", "Reportado",
                                 "49,990.00", "TOTAL A PAGAR: 17.41"})
        EXPECT_TRUE(back.pageTexts[0].contains(QString::fromUtf8(expected))) << expected;
}

TEST(PdfLayoutKit, AnA4TableContinuesOnThreePagesWithItsHeader) {
    // The header is the first of the ordinary rows; headerRows = 1 below is what makes it repeat.
    std::vector<TableRow> rows{cells({"Producto", "Cant.", "Importe"}, TextStyle{}.inBold())};
    const int lines = 75;
    // The number is padded to three digits, as in "Producto 007", so each row's text is unique and
    // its place in the order can be worked out.
    for (int i = 1; i <= lines; ++i)
        rows.push_back(cells({QStringLiteral("Producto %1").arg(i, 3, 10, QChar(u'0')), QString::number(i),
                              QStringLiteral("%1.00").arg(i * 150)}));
    // No margins are passed, so the checks below, which use 40, also pin the default margin.
    const PdfDocument document =
        PdfDocument::a4({text(QStringLiteral("DETALLE DE PRODUCTOS"), TextStyle{}.sized(15).inBold()), space(10),
                         table({.columnWidths = {5, 2, 3},
                                .cellPadding = Insets::all(6),
                                .lineWidth = 0.3,
                                .lineColor = kLines,
                                .headerRows = 1,
                                .headerFill = QColor("#EEEEEE")},
                               std::move(rows)),
                         text(QStringLiteral("¡Gracias por su compra!"))});

    ASSERT_EQ(document.pageCount(), 3);
    // Runs on across the pages, which is how a row lost or doubled at a page break is noticed.
    int seen = 0;
    double lastBottom = 0;
    for (const LaidPage& page : document.pages()) {
        // Throws if a page lacks the header, so its mere lookup proves that the header was
        // repeated.
        const LaidText& header = found(page, QStringLiteral("Producto"));
        for (const LaidText& t : page.texts()) {
            // The space at the end matters: it leaves out the header cell, whose text is
            // "Producto" alone.
            if (!t.text.startsWith(QStringLiteral("Producto "))) continue;
            EXPECT_EQ(t.text, QStringLiteral("Producto %1").arg(++seen, 3, 10, QChar(u'0')));  // in order, none lost
            EXPECT_GT(t.rect.top(), header.rect.top());
            EXPECT_LE(t.rect.bottom(), kA4Height - 40 + 1e-6);  // inside the bottom margin
            // After the loop this holds the bottom of the final row, which is on the third page.
            lastBottom = t.rect.bottom();
        }
    }
    EXPECT_EQ(seen, lines);
    // A continued table starts right at the top margin: 40, plus 6 of cell padding above the text.
    EXPECT_NEAR(found(document.pages()[1], QStringLiteral("Producto")).rect.top(), 40 + 6, 1e-6);
    const LaidText& closing = found(document.pages()[2], QStringLiteral("¡Gracias por su compra!"));
    // What follows a table goes on below its last row, on the page where the table ended.
    EXPECT_GT(closing.rect.top(), lastBottom);

    const test_support::PdfReadBack back = test_support::readPdf(document.toPdf());
    ASSERT_EQ(back.pageCount, 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(back.pageTexts[p].contains(QStringLiteral("Importe"))) << p;
        EXPECT_NEAR(back.pageSizes[p].height(), kA4Height, kTolerance);
    }
    EXPECT_TRUE(back.pageTexts[2].contains(QStringLiteral("Producto 075")));
}

TEST(PdfLayoutKit, ABlockThatDoesNotFitMovesOnWhole) {
    const double height = kA4Height - 80;
    // The space leaves 30 points on the first page, while the box needs over 80 for its padding
    // alone. It can't fit, but would fit on an empty page.
    const PdfDocument document =
        PdfDocument::a4({space(height - 30),
                         box(text(QStringLiteral("Observaciones")), {.borderWidth = 0.5, .padding = Insets::all(40)})});
    ASSERT_EQ(document.pageCount(), 2);
    // Spacing takes up room but leaves no item, so the first page is blank rather than holding
    // part of the box.
    EXPECT_TRUE(document.pages()[0].items.empty());
    ASSERT_EQ(document.pages()[1].boxes().size(), 1u);
    // On the new page the box starts at the top margin, and the space before it isn't carried
    // over.
    EXPECT_NEAR(document.pages()[1].boxes()[0].rect.top(), 40, 1e-6);
}

TEST(PdfLayoutKit, RollsAreOnePageAsTallAsTheirContent) {
    struct Case {
        RollWidth roll;
        double width;
        Insets margins;
        double base;
    };
    // The widths are the paper widths in points: 80 mm x 72 / 25.4 = 226.77, and likewise 164.41
    // for 58 mm and 124.72 for 44 mm. The narrowest roll also gets a smaller base size.
    const Case cases[] = {
        {RollWidth::mm80, 226.77, Insets{mm(6.5), mm(2), mm(6.5), mm(2)}, 9},
        {RollWidth::mm58, 164.41, Insets::all(mm(2)), 9},
        {RollWidth::mm44, 124.72, Insets::all(mm(2)), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<BlockPtr> lines{
            text(QStringLiteral("TU NEGOCIO"), TextStyle{}.sized(c.base + 3).inBold().aligned(TextAlign::center)),
            rule(RuleStyle::dashes(0.5, Qt::black))};
        for (int i = 1; i <= 12; ++i)
            lines.push_back(
                row({RowItem::flex(5, text(QStringLiteral("Pan dulce %1").arg(i), TextStyle{}.sized(c.base))),
                     RowItem::flex(3, text(QStringLiteral("%1.50").arg(i),
                                           TextStyle{}.sized(c.base).aligned(TextAlign::right)))}));
        lines.push_back(text(QStringLiteral("*** FIN REPORTE ***"), TextStyle{}.sized(8).aligned(TextAlign::center)));
        // The height isn't given: it follows from the content, which is why the page can't be
        // sized before the column has been laid out.
        const PdfDocument document = PdfDocument::roll(c.roll, column(lines), c.margins);

        ASSERT_EQ(document.pageCount(), 1);
        const LaidPage& page = document.pages().front();
        // The table above is rounded to two decimals, hence this looser tolerance; the next check
        // compares with the kit's own figure and can be strict.
        EXPECT_NEAR(page.size.width(), c.width, 0.005);
        EXPECT_NEAR(page.size.width(), PdfDocument::rollWidthPoints(c.roll), 1e-9);
        const LaidText& last = found(page, QStringLiteral("*** FIN REPORTE ***"));
        // The page ends one bottom margin below the last text, so no paper is left over and
        // nothing is cut off.
        EXPECT_NEAR(page.size.height(), last.rect.bottom() + c.margins.bottom, 1e-6);
        EXPECT_NEAR(found(page, QStringLiteral("TU NEGOCIO")).rect.top(), c.margins.top, 1e-6);
        // "12.50" is the price in the twelfth row; its right edge shows that the flexible columns
        // use up the full width.
        EXPECT_NEAR(found(page, QStringLiteral("12.50")).rect.right(), page.size.width() - c.margins.right, 1e-6);

        const test_support::PdfReadBack back = test_support::readPdf(document.toPdf());
        ASSERT_EQ(back.pageCount, 1);
        EXPECT_NEAR(back.pageSizes[0].width(), c.width, kTolerance);
        EXPECT_NEAR(back.pageSizes[0].height(), page.size.height(), kTolerance);
        EXPECT_TRUE(back.pageTexts[0].contains(QStringLiteral("Pan dulce 12")));
    }
}

TEST(PdfLayoutKit, ATwoThousandLineRollIsStillOnePage) {
    std::vector<BlockPtr> lines;
    const int count = 2000;
    // Even lines are bold, so both faces are used all the way down, and four-digit numbers let the
    // extracted lines be matched by one pattern.
    for (int i = 1; i <= count; ++i)
        lines.push_back(row(
            {RowItem::flex(5, text(QStringLiteral("Línea %1").arg(i, 4, 10, QChar(u'0')),
                                   TextStyle{}.sized(9).inBold(i % 2 == 0))),
             RowItem::flex(3, text(QStringLiteral("₡%1.00").arg(i), TextStyle{}.sized(9).aligned(TextAlign::right)))}));
    const PdfDocument document = PdfDocument::roll(RollWidth::mm80, column(lines), Insets::all(mm(2)));
    ASSERT_EQ(document.pageCount(), 1);
    const LaidPage& page = document.pages().front();
    // At size 9 the lines take more than 18,000 points in all, so the page really did grow instead
    // of squeezing or dropping lines.
    EXPECT_GT(page.size.height(), count * 9.0);

    // The bytes are kept because two readers use them: one for the page count and size, the other
    // for the text.
    const QByteArray bytes = document.toPdf();
    const test_support::PdfReadBack back = test_support::readPdf(bytes);
    ASSERT_EQ(back.pageCount, 1);
    EXPECT_NEAR(back.pageSizes[0].height(), page.size.height(), kTolerance);
    const QString text = test_support::pdftotextLayout(bytes);
    // Empty text would make the comparisons below fail in a confusing way, so a missing tool is
    // named here first.
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
    const QRegularExpression line(QStringLiteral("Línea (\\d{4})"));
    std::vector<int> seen;
    // Matches come in text order, so the list records the order as well as the presence of the
    // lines.
    for (auto it = line.globalMatch(text); it.hasNext();) seen.push_back(it.next().captured(1).toInt());
    std::vector<int> expected(count);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(seen, expected);  // every line, in order
    EXPECT_TRUE(text.contains(QStringLiteral("Línea 2000")));
    // pdftotext puts a form feed between pages, so one directly before a line would mean that the
    // line began a new page.
    EXPECT_FALSE(text.contains(QChar(u'\f') + QStringLiteral("Línea")));  // no second page
}

TEST(PdfLayoutKit, ColumnWidthsInProportion) {
    const double width = 300;
    // This call passes the width in points in place of a named roll. With 10 on each side, 320
    // leaves the 300 that the shares are worked out from.
    const PdfDocument document = PdfDocument::roll(
        width + 20,
        column(
            {row({RowItem::flex(5, text(QStringLiteral("Producto"))), RowItem::flex(2, text(QStringLiteral("Cant"))),
                  RowItem::flex(3, text(QStringLiteral("Precio"))), RowItem::flex(3, text(QStringLiteral("Total")))}),
             row({RowItem::fixed(40, text(QStringLiteral("Pago:"))),
                  RowItem::flex(1, text(QStringLiteral("Efectivo")))},
                 10),
             table({.columnWidths = {1.5, 3.5, 1.5}, .lineWidth = 0.5},
                   {cells({"Tipo", "Detalle / Motivo", "Monto"})})}),
        Insets::all(10));
    const LaidPage& page = document.pages().front();
    // The shares 5, 2, 3 and 3 add up to 13, so one is about 23.08 points. "Cant" starts after
    // five of them, at 10 + 115.38 = 125.38.
    const double unit = width / 13;
    EXPECT_NEAR(found(page, QStringLiteral("Cant")).rect.left(), 10 + 5 * unit, 1e-6);
    EXPECT_NEAR(found(page, QStringLiteral("Precio")).rect.left(), 10 + 7 * unit, 1e-6);
    EXPECT_NEAR(found(page, QStringLiteral("Total")).rect.left(), 10 + 10 * unit, 1e-6);
    // The margin, the fixed 40 and the gap of 10 passed to the row put this at 60; a gap counts in
    // addition to a fixed width.
    EXPECT_NEAR(found(page, QStringLiteral("Efectivo")).rect.left(), 10 + 40 + 10, 1e-6);

    std::vector<double> edges;
    // Equal x at both ends picks out the vertical lines. The widths below are differences of
    // neighbours, so the layout has to list these from left to right.
    for (const LaidLine& l : page.lines())
        if (l.line.x1() == l.line.x2()) edges.push_back(l.line.x1());
    // Three columns have four edges; stopping here keeps the indexes below in range.
    ASSERT_EQ(edges.size(), 4u);
    // The shares add up to 6.5, so the outer columns get 300 x 1.5 / 6.5 = 69.23 and the middle
    // one 161.54.
    EXPECT_NEAR(edges[1] - edges[0], width * 1.5 / 6.5, 1e-6);
    EXPECT_NEAR(edges[2] - edges[1], width * 3.5 / 6.5, 1e-6);
    EXPECT_NEAR(edges[3] - edges[2], width * 1.5 / 6.5, 1e-6);

    // Column order as printed.
    const QString text = test_support::pdftotextLayout(document.toPdf());
    // Spaces alone may stand between the words, so this holds just when all four are on one line
    // and in this order.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Producto +Cant +Precio +Total"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Tipo +Detalle / Motivo +Monto"))))
        << text.toStdString();
}

TEST(PdfLayoutKit, MeasuresWithTheWritersMetrics) {
    Metrics metrics;
    const TextStyle style = TextStyle{}.sized(10);
    // A limit of 1000 is far wider than the word, so the width measured is the text's own and not
    // the result of wrapping.
    const std::vector<TextLine> one = metrics.lines(QStringLiteral("Efectivo"), style, 1000);
    ASSERT_EQ(one.size(), 1u);
    const TextStyle bigger = style.sized(20);
    const std::vector<TextLine> two = metrics.lines(QStringLiteral("Efectivo"), bigger, 1000);
    // Outline metrics scale with the size (to within the writer's rounding).
    EXPECT_NEAR(two[0].width / one[0].width, 2, 0.02);
    // The line is a little taller than the letters' size: above 10 but under 14 for size 10.
    EXPECT_GT(one[0].height, 10);
    EXPECT_LT(one[0].height, 14);
    // A line feed breaks the text even where both parts would fit side by side.
    EXPECT_EQ(metrics.lines(QStringLiteral("uno\ndos"), style, 1000).size(), 2u);
    // Empty text still counts as one line, so an empty value keeps its line's height instead of
    // collapsing.
    EXPECT_EQ(metrics.lines(QString(), style, 1000).size(), 1u);
}
