/*
 * Composes the voucher as a stack of blocks for roll paper. The design's paper size sets the page
 * width, the margins and the type size, while the title and the amount line come from the device's
 * voucher template, which keeps their wording in one place. The layout runs once for the voucher
 * and once for the copy, and the two pages are then joined into one document.
 */
#include "presentation/screens/payroll/report/movement_voucher_pdf.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_movement_voucher_template.h"

using namespace pdf;

namespace payroll_voucher {

namespace {

bool smallest(const QString& paperSize) { return paperSize == QLatin1String("44mm"); }

// An empty or unknown size counts as 80 mm, and pageWidth and pageMargins both rely on this same
// choice.
RollWidth rollOf(const QString& paperSize) {
    if (paperSize == QLatin1String("58mm")) return RollWidth::mm58;
    if (paperSize == QLatin1String("44mm")) return RollWidth::mm44;
    return RollWidth::mm80;
}

BlockPtr centred(const QString& content, const TextStyle& style) {
    return text(content, style.aligned(TextAlign::center));
}

BlockPtr dashedRule() { return rule(RuleStyle::dashes(0.5, Qt::black, 1, 3, 3)); }

// The line fills the width its column gives it, with the caption centred beneath.
BlockPtr signature(const QString& caption) {
    return column({rule(RuleStyle::solid(1, Qt::black, 1)), space(2), centred(caption, TextStyle{}.sized(8))});
}

}  // namespace

double pageWidth(const QString& paperSize) { return PdfDocument::rollWidthPoints(rollOf(paperSize)); }

// The narrow rolls get no page margin, which leaves them their full width; the padding of 5 around
// the whole layout applies on all sizes.
Insets pageMargins(const QString& paperSize) {
    if (rollOf(paperSize) != RollWidth::mm80) return Insets{};
    return Insets{10, 2, 10, 2};
}

// The label size follows the value's: 9 beside 10 on wide paper, 7 beside 8 on 44 mm. A style
// passed here therefore needs a size above 1.
BlockPtr _buildRow(const QString& label, const QString& value, const TextStyle& style) {
    return padded(
        row({RowItem::fixed(60, text(label, style.sized(style.size - 1))), RowItem::flex(1, text(value, style))}),
        Insets{0, 0, 0, 2});
}

BlockPtr buildMovementTicketLayout(const BillingPreviewModel& design, const QString& authorizer,
                                   const QString& currencySymbol, const EmployeeModel& employee, bool isCopy,
                                   const QString& detail, double amount, MovementType type,
                                   const QDateTime& printedAt) {
    // Body and title are 8 and 12 on 44 mm paper, 10 and 14 on the others; 58 mm counts as one of
    // the others here.
    const bool small = smallest(design.paperSize);
    const TextStyle normal = TextStyle{}.sized(small ? 8 : 10);
    const TextStyle title = TextStyle{}.sized(small ? 12 : 14).inBold();

    std::vector<BlockPtr> c;
    c.push_back(centred(design.businessName.toUpper(), title));
    if (!design.phone.isEmpty()) c.push_back(centred(QStringLiteral("Tel: ") + design.phone, normal));
    c.push_back(space(4));
    c.push_back(centred(SunmiMovementVoucherTemplate::title(type, isCopy), title));
    c.insert(c.end(), {space(4), rule(RuleStyle::solid(0.5, QColor(0x61, 0x61, 0x61), 0.5)), space(4)});

    // The position is optional, and both a missing and an empty one are printed as N/A.
    QString position = employee.position.value_or(QString());
    if (position.isEmpty()) position = QStringLiteral("N/A");
    c.push_back(_buildRow(QStringLiteral("Fecha:"), LocaleFormat::date(printedAt, DatePatterns::kDayTime12), normal));
    c.push_back(_buildRow(QStringLiteral("Empleado:"), employee.name, normal.inBold()));
    c.push_back(_buildRow(QStringLiteral("Cargo:"), position, normal));
    c.push_back(_buildRow(QStringLiteral("Autoriza:"), authorizer, normal));

    c.push_back(space(8));
    c.push_back(text(QStringLiteral("Detalle:"), normal.inBold()));
    c.push_back(text(detail, normal));
    c.insert(c.end(), {space(8), dashedRule(), space(4)});

    // The template's figure function takes a device voucher, so one is filled just for this call.
    // Business name, phone, authorizer and the copy flag stay unset because the layout prints
    // those from its own arguments.
    SunmiEmployeeVoucher voucher;
    voucher.currencySymbol = currencySymbol;
    voucher.employee = employee;
    voucher.note = detail;
    voucher.amount = amount;
    voucher.kind = type;
    const std::pair<QString, QString> figure = SunmiMovementVoucherTemplate::figure(voucher);
    // The caption takes the width it needs and the amount gets the rest, set against the right
    // edge.
    c.push_back(row({RowItem::natural(text(figure.first, title)),
                     RowItem::flex(1, text(figure.second, title.aligned(TextAlign::right)))},
                    4));
    // The tall gap leaves room to sign by hand above the two signature lines.
    c.insert(c.end(), {space(4), dashedRule(), space(30)});

    c.push_back(
        equalColumns({signature(QStringLiteral("Firma Empleado")), signature(QStringLiteral("Firma Encargado"))}, 20));
    c.push_back(space(5));
    c.push_back(centred(QStringLiteral("."), TextStyle{}.sized(2)));
    return padded(column(std::move(c)), Insets::all(5));
}

PdfDocument generateMovementPdf(const QString& authorizer, const QString& currencySymbol, const EmployeeModel& employee,
                                const BillingPreviewModel& design, const QString& detail, MovementType type,
                                double amount, const QDateTime& printedAt) {
    std::vector<PdfDocument> prints;
    // The order of this list is the page order, and the flag is the one thing that differs between
    // the two passes.
    for (const bool isCopy : {false, true})
        prints.push_back(PdfDocument::roll(pageWidth(design.paperSize),
                                           buildMovementTicketLayout(design, authorizer, currencySymbol, employee,
                                                                     isCopy, detail, amount, type, printedAt),
                                           pageMargins(design.paperSize)));
    // The document as a whole is named after the voucher, not the copy, hence the fixed false.
    return PdfDocument::concatenated(prints).setTitle(SunmiMovementVoucherTemplate::title(type, false));
}

}  // namespace payroll_voucher
