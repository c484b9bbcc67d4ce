/*
 * Builds the voucher as one column of blocks, from the business heading through the movement's
 * details and amount to the reason and the signature line. Optional parts are left out or replaced
 * by a fixed word as the column grows. The finished column then becomes a roll page whose width
 * and margins both come from the paper size in the settings.
 */
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_voucher_pdf.h"

#include "core/format/locale_format.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_movement_template.h"

using namespace pdf;

namespace movement_voucher {

namespace {

// The match is exact, so a spelling such as "58MM" or "58 mm" gets the wide layout.
bool narrow(const QString& paperSize) { return paperSize == QLatin1String("58mm"); }

BlockPtr center(const QString& content, bool bold = false, double size = 10) {
    return text(content, TextStyle{}.sized(size).inBold(bold).aligned(TextAlign::center));
}

BlockPtr thinRule() { return rule(RuleStyle::solid(0.5, Qt::black, 0.5)); }

}  // namespace

// The result is in points, as mm converts it: 58 mm is about 164.4 and 80 mm about 226.8.
double pageWidth(const QString& paperSize) { return mm(narrow(paperSize) ? 58 : 80); }

// The sides leave 58 - 2 * 2 = 54 mm for content on narrow paper and 80 - 2 * 6.5 = 67 mm on wide
// paper. Order: left, top, right, bottom.
Insets pageMargins(const QString& paperSize) {
    const double side = mm(narrow(paperSize) ? 2 : 6.5);
    return Insets{side, mm(2), side, mm(5)};
}

// The label keeps its natural width and the value gets what is left, so a long value has less room
// beside a long label.
BlockPtr _row(const QString& label, const QString& value) {
    const TextStyle style = TextStyle{}.sized(9);
    return padded(row({RowItem::natural(text(label, style.inBold())),
                       RowItem::flex(1, text(value, style.aligned(TextAlign::right)))}),
                  Insets{0, 1, 0, 1});
}

PdfDocument build(const ClosingPreviewModel& settings, const CashMovementModel& movement,
                  const MovementVoucherText& shown) {
    std::vector<BlockPtr> c;
    // Empty heading fields add no block, so they leave no blank line; the rule below is drawn even
    // when all three are missing.
    if (!settings.businessName.isEmpty()) c.push_back(center(settings.businessName, true, 12));
    if (!settings.phone.isEmpty()) c.push_back(center(settings.phone, false, 9));
    if (!settings.address.isEmpty()) c.push_back(center(settings.address, false, 9));
    c.insert(c.end(), {space(4), thinRule(), space(4)});
    // The title comes from the device ticket's template, so both outputs name a movement type
    // alike.
    c.push_back(center(SunmiMovementTemplate::title(movement.type), true, 11));
    c.push_back(space(6));
    c.push_back(_row(QStringLiteral("Cierre #:"), QString::number(movement.closureId)));
    if (movement.workShiftId) c.push_back(_row(QStringLiteral("Turno #:"), QString::number(*movement.workShiftId)));
    c.push_back(_row(QStringLiteral("Cajero:"), shown.cashier));
    c.push_back(_row(QStringLiteral("Fecha:"), shown.dateText));
    c.insert(c.end(), {space(4), thinRule(), space(2)});

    const TextStyle bold = TextStyle{}.sized(10).inBold();
    c.push_back(row({RowItem::flex(1, text(QStringLiteral("Método"), bold)),
                     RowItem::natural(text(QStringLiteral("Monto"), bold.aligned(TextAlign::right)))}));
    c.push_back(space(2));
    // An empty method name would leave the amount without a label, so a general word stands in.
    const QString method = movement.methodName.isEmpty() ? QStringLiteral("General") : movement.methodName;
    c.push_back(
        row({RowItem::flex(1, text(method, TextStyle{}.sized(10))),
             RowItem::natural(text(LocaleFormat::number(movement.amount, 2), bold.aligned(TextAlign::right)))}));
    c.insert(c.end(), {space(4), thinRule()});

    const QString description = movement.description.value_or(QString());
    c.push_back(text(QStringLiteral("Motivo:"), TextStyle{}.sized(9).inBold()));
    // Trimming serves the test alone: a description of spaces counts as missing, while " Cambio "
    // is printed with its spaces. A missing one became an empty string above and takes the same
    // path.
    c.push_back(
        text(description.trimmed().isEmpty() ? QStringLiteral("SIN DESCRIPCIÓN") : description, TextStyle{}.sized(9)));
    // The last gap is the blank space above the signature line.
    c.insert(c.end(), {space(8), thinRule(), space(14)});
    c.push_back(center(QStringLiteral("Firma Cajero: __________________"), false, 9));
    c.push_back(space(10));
    c.push_back(center(QStringLiteral("Recibo generado por Tolvano POS"), false, 7));

    return PdfDocument::roll(pageWidth(settings.paperSize), column(std::move(c)), pageMargins(settings.paperSize))
        .setTitle(QStringLiteral("Movimiento de caja"));
}

}  // namespace movement_voucher
