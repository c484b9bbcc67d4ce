#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_ticket_layout.h"

#include "core/format/format_helper.h"

using namespace pdf;
using namespace billing;
using nlohmann::ordered_json;

namespace {

const QColor kGrey{0x61, 0x61, 0x61};

TextAlign textAlign(Align align) {
    switch (align) {
        case Align::left:
            return TextAlign::left;
        case Align::right:
            return TextAlign::right;
        case Align::center:
            break;
    }
    return TextAlign::center;
}

BlockPtr _divider() { return column({space(1), rule(RuleStyle::solid(0.5, kGrey, 16)), space(1)}); }

struct Sizes {
    double base;
    double heading;
};

// One row of weighted columns: the product always, quantity and price by the
// design, the total always.
BlockPtr weightedRow(const BillingPreviewModel& design, const TextStyle& style, const QString& name,
                     const QString& quantity, const QString& price, const QString& total) {
    std::vector<RowItem> items{RowItem::flex(5, text(name, style))};
    if (design.showQuantity) items.push_back(RowItem::flex(2, text(quantity, style.aligned(TextAlign::center))));
    if (design.showUnitPrice) items.push_back(RowItem::flex(3, text(price, style.aligned(TextAlign::center))));
    items.push_back(RowItem::flex(3, text(total, style.aligned(TextAlign::right))));
    return row(std::move(items));
}

std::vector<BlockPtr> _buildProductRows(const BillingPreviewModel& design, const BillingDocumentInput& input,
                                        const TextStyle& style) {
    const std::vector<ordered_json> lines = linesToPrint(input);
    std::vector<BlockPtr> rows;
    if (lines.empty()) {
        rows.push_back(padded(text(QString::fromUtf8(kNoLines), style.coloured(kGrey).aligned(TextAlign::center)),
                              Insets{0, 1, 0, 1}));
        return rows;
    }
    rows.reserve(lines.size());
    for (const ordered_json& item : lines) {
        const Line line = lineOf(item, input.currencySymbol, 0);
        rows.push_back(
            padded(weightedRow(design, style, line.name, line.quantity, line.price, line.amount), Insets{0, 1, 0, 1}));
    }
    return rows;
}

}  // namespace

BlockPtr FooterNote(const QString& message) {
    return text(message.isEmpty() ? QString::fromUtf8(billing::kDefaultFooter) : message,
                TextStyle{}.sized(10).inOblique().coloured(kGrey).aligned(TextAlign::center));
}

BlockPtr KeyValueBox(const QString& label, const QString& value, bool isBold) {
    const TextStyle style = TextStyle{}.sized(10).inBold(isBold);
    return padded(
        row({RowItem::natural(text(label, style)), RowItem::flex(1, text(value, style.aligned(TextAlign::right)))}),
        Insets{0, 2, 0, 2});
}

BlockPtr buildTicketBillingLayout(const BillingPreviewModel& design, const BillingDocumentInput& input) {
    const Heading heading = headingOf(input.invoice);
    const Sizes sizes = paperOf(design.paperSize) == Paper::roll44 ? Sizes{7, 10} : Sizes{9, 12};
    const TextStyle base = TextStyle{}.sized(sizes.base);
    const TextAlign align = textAlign(alignmentOf(design.alignment));
    const QString symbol = input.currencySymbol;

    std::vector<BlockPtr> c;
    c.push_back(text(design.businessName.isEmpty() ? QStringLiteral("TU NEGOCIO") : design.businessName,
                     base.sized(sizes.heading).inBold().aligned(align)));
    if (!design.phone.isEmpty()) c.push_back(text(QStringLiteral("Tel: ") + design.phone, base.aligned(align)));
    if (!design.address.isEmpty()) c.push_back(text(design.address, base.aligned(align)));
    c.push_back(space(1));
    c.push_back(
        text(QStringLiteral("Factura N° ") + heading.number, base.sized(sizes.base + 1).inBold().aligned(align)));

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

    if (design.showColumnHeaders) {
        c.push_back(weightedRow(design, base.inBold(), QStringLiteral("Producto"), QStringLiteral("Cant"),
                                QStringLiteral("Precio"), QStringLiteral("Total")));
        c.push_back(space(1));
    }
    for (BlockPtr& line : _buildProductRows(design, input, base)) c.push_back(std::move(line));
    divided(2, 1);

    if (design.showSubtotal)
        c.push_back(KeyValueBox(QStringLiteral("Subtotal:"), FormatHelper::money(heading.subtotal, symbol)));
    if (design.showIva)
        c.push_back(KeyValueBox(QStringLiteral("IVA (13%):"), FormatHelper::money(heading.tax, symbol)));
    c.push_back(KeyValueBox(QStringLiteral("TOTAL:"), FormatHelper::money(heading.total, symbol), true));
    divided(3, 2);

    c.push_back(FooterNote(design.footerMessage));
    c.push_back(
        text(QString::fromUtf8(billing::kGeneratedBy), base.sized(sizes.heading).inBold().aligned(TextAlign::center)));
    return column(std::move(c));
}
