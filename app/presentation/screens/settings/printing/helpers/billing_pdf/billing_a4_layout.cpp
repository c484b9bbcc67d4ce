/*
 * Lays out an invoice for A4 as a list of blocks, in the order they are to appear. headingOf,
 * linesToPrint and lineOf first turn the sale, or the sample, into ready values; the functions
 * here choose, style and order them as the design asks. Parts that must not be cut by the end of a
 * sheet are wrapped with `together`, while the product table is left bare so that it can run on.
 * The repeated page header and footer are built apart by a4BillingFrame, which must get the same
 * design and input for name and number to agree.
 */
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_a4_layout.h"

#include "core/format/format_helper.h"

using namespace pdf;
using namespace billing;
using nlohmann::ordered_json;

namespace billing {

BlockPtr _td(const QString& content, TextAlign align) { return text(content, TextStyle{}.sized(13).aligned(align)); }

BlockPtr _th(const QString& content, TextAlign align) {
    return text(content, TextStyle{}.sized(13).inBold().aligned(align));
}

}  // namespace billing

namespace {

BlockPtr greyRule() { return rule(RuleStyle::solid(1, colors::rule, 16)); }

BlockPtr _sectionTitle(const QString& title) { return text(title, TextStyle{}.sized(15).inBold()); }

// "Label: value", the label bold, with 2 pt above and below.
BlockPtr infoLine(const QString& label, const QString& value, bool alignRight) {
    const TextStyle style = TextStyle{}.sized(13);
    std::vector<RowItem> items;
    // An empty item taking the spare width pushes label and value to the right edge, so the value
    // then keeps its natural width. In the left-aligned form the value takes the spare width
    // itself.
    if (alignRight) items.push_back(RowItem::flex(1, space(0)));
    items.push_back(RowItem::natural(text(label, style.inBold())));
    items.push_back(alignRight ? RowItem::natural(text(value, style)) : RowItem::flex(1, text(value, style)));
    return padded(row(std::move(items)), Insets{0, 2, 0, 2});
}

// Returned by value, so _buildTotalsSection can set a width and an alignment without touching the
// customer box.
BoxStyle panelStyle(Insets padding) {
    return {.fill = colors::panel, .borderColor = colors::border, .borderWidth = 0.4, .radius = 6, .padding = padding};
}

BlockPtr _infoColumn(const Heading& heading, const QString& payments) {
    const BlockPtr left = column({infoLine(QStringLiteral("Cliente: "), heading.customer, false)});
    const BlockPtr right = column({infoLine(QStringLiteral("Cajero: "), heading.cashier, true),
                                   infoLine(QStringLiteral("Método de pago: "), payments, true)});
    return box(equalColumns({left, right}, 30), panelStyle(Insets::symmetric(20, 16)));
}

BlockPtr _buildProductTable(const BillingPreviewModel& design, const BillingDocumentInput& input) {
    // One width per column, in the order the cells are pushed below. The tests on showQuantity and
    // showUnitPrice must stay the same for widths, header and lines, or cells would land in the
    // wrong column. With both shown the widths are 5, 2, 3, 3; without the quantity they are 5, 3,
    // 3.
    std::vector<double> widths{5};
    if (design.showQuantity) widths.push_back(2);
    if (design.showUnitPrice) widths.push_back(3);
    widths.push_back(3);

    std::vector<TableRow> rows;
    if (design.showColumnHeaders) {
        std::vector<BlockPtr> cells{_th(QStringLiteral("Producto"))};
        if (design.showQuantity) cells.push_back(_th(QStringLiteral("Cant."), TextAlign::center));
        if (design.showUnitPrice) cells.push_back(_th(QStringLiteral("P. Unitario"), TextAlign::center));
        cells.push_back(_th(QStringLiteral("Importe"), TextAlign::right));
        rows.push_back({std::move(cells)});
    }
    const std::vector<ordered_json> lines = linesToPrint(input);
    // Reached for a sale without lines, since the sample always has some. The row has a single
    // cell however many columns are shown, and the loop below then adds nothing.
    if (lines.empty())
        rows.push_back({{text(QString::fromUtf8(kNoLines), TextStyle{}.sized(13).coloured(colors::secondary))}});
    for (const ordered_json& item : lines) {
        // The 1 is the quantity assumed for a line that has none: with a price of 2.50 and no
        // total, the row shows quantity 1 and an amount of 2.50.
        const Line line = lineOf(item, input.currencySymbol, 1);
        std::vector<BlockPtr> cells{_td(line.name)};
        if (design.showQuantity) cells.push_back(_td(line.quantity, TextAlign::center));
        if (design.showUnitPrice) cells.push_back(_td(line.price, TextAlign::center));
        cells.push_back(_td(line.amount, TextAlign::right));
        rows.push_back({std::move(cells)});
    }
    // headerRows must follow showColumnHeaders, as the header row exists only then. A fixed 1
    // would make the first product the header and repeat it on each further sheet.
    return table({.columnWidths = std::move(widths),
                  .cellPadding = Insets::all(6),
                  .lineWidth = 0.3,
                  .lineColor = colors::border,
                  .headerRows = design.showColumnHeaders ? 1 : 0,
                  .headerFill = colors::header},
                 std::move(rows));
}

BlockPtr _buildTotalsSection(const BillingPreviewModel& design, const Heading& heading, const QString& symbol) {
    // Used as a base for the lines below: sized, inBold and coloured return changed copies, so the
    // larger total leaves the credit lines at 13 pt.
    const TextStyle line = TextStyle{}.sized(13).aligned(TextAlign::right);
    std::vector<BlockPtr> lines;
    if (design.showSubtotal)
        lines.push_back(text(QStringLiteral("Subtotal: ") + FormatHelper::money(heading.subtotal, symbol), line));
    if (design.showIva)
        lines.push_back(text(QStringLiteral("IVA (13%): ") + FormatHelper::money(heading.tax, symbol), line));
    lines.push_back(space(6));
    lines.push_back(text(QStringLiteral("TOTAL A PAGAR: ") + FormatHelper::money(heading.total, symbol),
                         line.sized(15).inBold().coloured(colors::accent)));
    // headingOf fills owed and advance together, so this one test covers reading both. It asks
    // whether there is a value, not whether it is above zero: a credit sale paid in full still
    // prints both lines.
    if (heading.owed) {
        lines.push_back(text(QStringLiteral("Abono: ") + FormatHelper::money(*heading.advance, symbol), line));
        lines.push_back(text(QStringLiteral("Saldo: ") + FormatHelper::money(*heading.owed, symbol), line.inBold()));
    }
    BoxStyle style = panelStyle(Insets::all(14));
    style.width = 320;
    style.align = TextAlign::right;
    return box(column(std::move(lines)), style);
}

// Kept on one sheet: a block that is not a column or a table never splits.
BlockPtr together(std::vector<BlockPtr> blocks) { return padded(column(std::move(blocks)), {}); }

}  // namespace

A4Frame a4BillingFrame(const BillingPreviewModel& design, const BillingDocumentInput& input) {
    const Heading heading = headingOf(input.invoice);
    // The same fallback as in buildA4BillingLayout; change both together, or further sheets would
    // carry another name than the first.
    const QString name = design.businessName.isEmpty() ? QStringLiteral("TU NEGOCIO S.A.") : design.businessName;
    const TextStyle style = TextStyle{}.sized(12).inBold();
    A4Frame frame;
    frame.continuedPageHeader =
        column({row({RowItem::flex(1, text(name, style)),
                     RowItem::natural(text(QStringLiteral("Factura N° ") + heading.number, style))}),
                greyRule(), space(6)});
    // Captures nothing, so it can be called after the design and input are gone. Page 2 of 3 gives
    // "Página 2 de 3".
    frame.pageFooter = [](int page, int count) {
        return text(QStringLiteral("Página %1 de %2").arg(page).arg(count),
                    TextStyle{}.sized(10).coloured(colors::secondary).aligned(TextAlign::center));
    };
    return frame;
}

// In points, 10 mm is about 28.35, so the margins come to about 56.35 at the sides and 68.35 above
// and below.
Insets a4BillingMargins() { return Insets::symmetric(mm(10) + 28, mm(10) + 40); }

std::vector<BlockPtr> buildA4BillingLayout(const BillingPreviewModel& design, const BillingDocumentInput& input) {
    const Heading heading = headingOf(input.invoice);
    const TextAlign align = textAlign(alignmentOf(design.alignment));
    const QString name = design.businessName.isEmpty() ? QStringLiteral("TU NEGOCIO S.A.") : design.businessName;

    std::vector<BlockPtr> business{text(name, TextStyle{}.sized(28).inBold().aligned(align))};
    const TextStyle contact = TextStyle{}.sized(13).coloured(colors::secondary).aligned(align);
    // An empty address or phone adds no block, so it leaves no blank line under the name.
    if (!design.address.isEmpty()) business.push_back(text(design.address, contact));
    if (!design.phone.isEmpty()) business.push_back(text(QStringLiteral("Tel: ") + design.phone, contact));

    const TextStyle right = TextStyle{}.aligned(TextAlign::right);
    const BlockPtr title =
        row({RowItem::flex(
                 1, text(QStringLiteral("FACTURA DE VENTA"), TextStyle{}.sized(20).inBold().coloured(colors::accent))),
             RowItem::flex(1, column({text(QStringLiteral("Factura N° ") + heading.number, right.sized(14).inBold()),
                                      text(QStringLiteral("Fecha: ") + heading.dateA4,
                                           right.sized(12).coloured(colors::secondary))}))});

    const QString footer = design.footerMessage.isEmpty() ? QString::fromUtf8(kDefaultFooter) : design.footerMessage;
    std::vector<BlockPtr> top;
    // Goes in first, so that the mark stands above the business name.
    if (isVoidedSale(input)) top.push_back(voidedMark(30));
    top.push_back(column(std::move(business)));
    // The elements of an initializer list are const, so each pointer is copied into `block` and
    // the copy is moved on.
    for (BlockPtr block : {space(25), greyRule(), space(25), title, space(25)}) top.push_back(std::move(block));
    top.push_back(_infoColumn(heading, paymentMethodsText(input.payments)));
    // The gap and title of the totals share a group with their box, so the title cannot be left
    // alone at the foot of a sheet. The table must stay outside these groups, or it could no
    // longer split.
    return {
        together(std::move(top)),
        space(30),
        _sectionTitle(QStringLiteral("Detalle de productos")),
        space(10),
        _buildProductTable(design, input),
        together({space(30), _sectionTitle(QStringLiteral("Resumen de totales")), space(10),
                  _buildTotalsSection(design, heading, input.currencySymbol)}),
        together(
            {space(40), greyRule(),
             text(footer, TextStyle{}.sized(13).inOblique().coloured(colors::secondary).aligned(TextAlign::center))}),
    };
}
