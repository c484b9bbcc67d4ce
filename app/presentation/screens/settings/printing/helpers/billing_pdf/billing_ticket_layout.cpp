/*
 * Lays out a sale as one column of blocks for a paper roll, in the order they appear on paper:
 * heading, sale details, product table, totals and closing notes. The product table needs two
 * passes, since its amount columns take their width from the longest text among all the lines. One
 * Metrics object measures both those texts and the last line, which shrinks to fit the roll. The
 * margin and roll functions also serve the caller that creates the page, so the measured width and
 * the real one agree.
 */
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_ticket_layout.h"

#include "core/format/format_helper.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_metrics.h"

#include <algorithm>

using namespace pdf;
using namespace billing;
using nlohmann::ordered_json;

namespace {

const QColor kGrey{0x61, 0x61, 0x61};

BlockPtr _divider() { return column({space(1), rule(RuleStyle::solid(0.5, kGrey, 16)), space(1)}); }

struct Sizes {
    double base;
    double heading;
    // The totals and the closing note, a point over the lines.
    double closing() const { return base + 1; }
};

// Amount columns as wide as their longest text (header included) and a
// little more: an amount is never broken; the product name wraps instead.
struct Columns {
    double quantity = 0;
    double price = 0;
    double total = 0;
};
// Added once to each finished column width. In the right-aligned columns all 3 units fall to the
// left of the longest amount; in the centred quantity column they split into 1.5 on each side.
constexpr double kColumnGap = 3;

// Serves the header and the product lines alike, so both have the same cells at the same widths.
// The name is the flexible cell and takes what the fixed columns leave.
BlockPtr productRow(const BillingPreviewModel& design, const Columns& widths, const TextStyle& style,
                    const QString& name, const QString& quantity, const QString& price, const QString& total) {
    // The amount cells clip; columnsFor has already made their columns wide enough for the longest
    // text.
    const TextStyle whole = style.overflowing(TextOverflow::clip);
    std::vector<RowItem> items{RowItem::flex(1, text(name, style))};
    // A hidden column is left out of the row altogether, which hands its width to the product
    // name. The total has no such switch.
    if (design.showQuantity)
        items.push_back(RowItem::fixed(widths.quantity, text(quantity, whole.aligned(TextAlign::center))));
    if (design.showUnitPrice)
        items.push_back(RowItem::fixed(widths.price, text(price, whole.aligned(TextAlign::right))));
    items.push_back(RowItem::fixed(widths.total, text(total, whole.aligned(TextAlign::right))));
    return row(std::move(items));
}

// These texts are both measured and printed; changing one here keeps the column width in step.
const QString kHeaderProduct = QStringLiteral("Producto");
const QString kHeaderQuantity = QStringLiteral("Cant");
const QString kHeaderPrice = QStringLiteral("Precio");
const QString kHeaderTotal = QStringLiteral("Total");

// Takes the widest text per column and then adds the gap: a header 18 wide over quantities at most
// 12 wide gives 18 + 3 = 21. Hidden columns are measured too, but productRow does not use their
// widths.
Columns columnsFor(const BillingPreviewModel& design, const std::vector<Line>& lines, const TextStyle& style,
                   Metrics& metrics) {
    Columns widths;
    const auto widen = [&](const QString& quantity, const QString& price, const QString& total, const TextStyle& s) {
        widths.quantity = std::max(widths.quantity, metrics.naturalWidth(quantity, s));
        widths.price = std::max(widths.price, metrics.naturalWidth(price, s));
        widths.total = std::max(widths.total, metrics.naturalWidth(total, s));
    };
    // Measured in bold because the header is printed in bold, which can be wider than the same
    // text in the line style. A header that is not shown must not widen the columns.
    if (design.showColumnHeaders) widen(kHeaderQuantity, kHeaderPrice, kHeaderTotal, style.inBold());
    for (const Line& line : lines) widen(line.quantity, line.price, line.amount, style);
    widths.quantity += kColumnGap;
    widths.price += kColumnGap;
    widths.total += kColumnGap;
    return widths;
}

// A one-line text at its size, or smaller when it would not fit `width`.
double sizeToFit(const QString& line, const TextStyle& style, double width, Metrics& metrics) {
    const double natural = metrics.naturalWidth(line, style);
    return natural <= width ? style.size : style.size * width / natural * 0.98;
}

std::vector<BlockPtr> _buildProductRows(const BillingPreviewModel& design, const BillingDocumentInput& input,
                                        const TextStyle& style, Metrics& metrics) {
    const std::vector<ordered_json> items = linesToPrint(input);
    std::vector<BlockPtr> rows;
    // Without lines a grey notice stands in for the table, and the column header is left out even
    // when the design shows it.
    if (items.empty()) {
        rows.push_back(padded(text(QString::fromUtf8(kNoLines), style.coloured(kGrey).aligned(TextAlign::center)),
                              Insets{0, 1, 0, 1}));
        return rows;
    }
    // All lines are turned into text before the first row is built, because the widths depend on
    // every one of them.
    std::vector<Line> lines;
    lines.reserve(items.size());
    for (const ordered_json& item : items) lines.push_back(lineOf(item, input.currencySymbol, 0));
    const Columns widths = columnsFor(design, lines, style, metrics);
    if (design.showColumnHeaders) {
        rows.push_back(
            productRow(design, widths, style.inBold(), kHeaderProduct, kHeaderQuantity, kHeaderPrice, kHeaderTotal));
        rows.push_back(space(1));
    }
    for (const Line& line : lines)
        rows.push_back(padded(productRow(design, widths, style, line.name, line.quantity, line.price, line.amount),
                              Insets{0, 1, 0, 1}));
    return rows;
}

}  // namespace

// The two narrow rolls keep 2 mm on all sides to save width for the text; 80 mm, and A4 when it is
// passed here, take the larger margins.
pdf::Insets ticketMargins(billing::Paper paper) {
    return paper == Paper::roll58 || paper == Paper::roll44 ? Insets::all(mm(2)) : Insets::symmetric(mm(6.5), mm(2));
}

pdf::RollWidth ticketRollWidth(billing::Paper paper) {
    return paper == Paper::roll58 ? RollWidth::mm58 : paper == Paper::roll44 ? RollWidth::mm44 : RollWidth::mm80;
}

// Uses the same roll and margins that buildBillingPreviewPdf gives the page. On the 58 mm roll the
// two side margins take 4 mm off the width.
double ticketContentWidth(billing::Paper paper) {
    const Insets margins = ticketMargins(paper);
    return PdfDocument::rollWidthPoints(ticketRollWidth(paper)) - margins.horizontal();
}

BlockPtr FooterNote(const QString& message, double size) {
    return text(message.isEmpty() ? QString::fromUtf8(billing::kDefaultFooter) : message,
                TextStyle{}.sized(size).inOblique().coloured(kGrey).aligned(TextAlign::center));
}

// The label keeps its natural width and the value gets the rest of the row, so a longer label
// leaves less room for the amount.
BlockPtr KeyValueBox(const QString& label, const QString& value, bool isBold, double size) {
    const TextStyle style = TextStyle{}.sized(size).inBold(isBold);
    return padded(
        row({RowItem::natural(text(label, style)), RowItem::flex(1, text(value, style.aligned(TextAlign::right)))}),
        Insets{0, 2, 0, 2});
}

BlockPtr buildTicketBillingLayout(const BillingPreviewModel& design, const BillingDocumentInput& input) {
    const Heading heading = headingOf(input.invoice);
    const Paper paper = paperOf(design.paperSize);
    // The 44 mm roll prints lines at 7, totals at 8 and the business name at 10; the other papers
    // use 9, 10 and 12.
    const Sizes sizes = paper == Paper::roll44 ? Sizes{7, 10} : Sizes{9, 12};
    const auto total = [&](const QString& label, const QString& value, bool isBold = false) {
        return KeyValueBox(label, value, isBold, sizes.closing());
    };
    const TextStyle base = TextStyle{}.sized(sizes.base);
    const TextAlign align = textAlign(alignmentOf(design.alignment));
    const QString symbol = input.currencySymbol;

    std::vector<BlockPtr> c;
    // Comes before the business name so a voided sale is marked at the very top, at size 18, or 16
    // on the 44 mm roll.
    if (isVoidedSale(input)) {
        c.push_back(voidedMark(sizes.heading + 6));
        c.push_back(space(2));
    }
    // The name falls back to a placeholder so the heading is never blank, while an empty phone or
    // address drops its line.
    c.push_back(text(design.businessName.isEmpty() ? QStringLiteral("TU NEGOCIO") : design.businessName,
                     base.sized(sizes.heading).inBold().aligned(align)));
    if (!design.phone.isEmpty()) c.push_back(text(QStringLiteral("Tel: ") + design.phone, base.aligned(align)));
    if (!design.address.isEmpty()) c.push_back(text(design.address, base.aligned(align)));
    c.push_back(space(1));
    c.push_back(
        text(QStringLiteral("Factura N° ") + heading.number, base.sized(sizes.base + 1).inBold().aligned(align)));

    // The gaps add to the space of 1 that _divider already has on each side: divided(2, 1) leaves
    // 3 above the rule and 2 below it.
    const auto divided = [&](double above, double below) {
        c.push_back(space(above));
        c.push_back(_divider());
        c.push_back(space(below));
    };
    divided(2, 1);
    c.push_back(text(QStringLiteral("Fecha: ") + heading.dateRoll, base));
    c.push_back(text(QStringLiteral("Cliente: ") + heading.customer, base));
    c.push_back(text(QStringLiteral("Cajero: ") + heading.cashier, base));
    c.push_back(row({RowItem::natural(text(QStringLiteral("Pago: "), base.inBold())),
                     RowItem::flex(1, text(paymentMethodsText(input.payments), base))}));
    divided(2, 1);

    Metrics metrics;
    for (BlockPtr& line : _buildProductRows(design, input, base, metrics)) c.push_back(std::move(line));
    divided(2, 1);

    // The switches hide rows and nothing more: the total is taken from the heading, not summed
    // from the rows shown.
    if (design.showSubtotal)
        c.push_back(total(QStringLiteral("Subtotal:"), FormatHelper::money(heading.subtotal, symbol)));
    if (design.showIva) c.push_back(total(QStringLiteral("IVA (13%):"), FormatHelper::money(heading.tax, symbol)));
    c.push_back(total(QStringLiteral("TOTAL:"), FormatHelper::money(heading.total, symbol), true));
    // Both rows depend on owed alone, so headingOf has to set advance whenever it sets owed.
    if (heading.owed) {
        c.push_back(total(QStringLiteral("Abono:"), FormatHelper::money(*heading.advance, symbol)));
        c.push_back(total(QStringLiteral("Saldo:"), FormatHelper::money(*heading.owed, symbol), true));
    }
    divided(3, 2);

    c.push_back(FooterNote(design.footerMessage, sizes.closing()));
    const QString generatedBy = QString::fromUtf8(billing::kGeneratedBy);
    const TextStyle closing = base.sized(sizes.heading).inBold().aligned(TextAlign::center);
    // Measured in the bold heading style it is printed in, then reduced if needed so that it stays
    // on one line within the margins.
    c.push_back(text(generatedBy, closing.sized(sizeToFit(generatedBy, closing, ticketContentWidth(paper), metrics))
                                      .overflowing(TextOverflow::clip)));
    return column(std::move(c));
}
