/*
 * Builds the A4 payroll report from loosely typed data: a box with the period, a framed block per
 * employee and the grand total, in a frame with a page header and a closing footer. Employees and
 * their movements arrive as maps read by key, and a missing key gives a default instead of an
 * error, so a renamed key shows up just as a blank, a dash or a zero. Pay is not calculated here;
 * the figures are formatted as they come.
 */
#include "presentation/screens/payroll/report/payroll_report_pdf.h"

#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"

#include <QVariantMap>

using namespace pdf;

namespace {

const QColor kPrimary(QStringLiteral("#512DA8"));
const QColor kLight(QStringLiteral("#F5F5F5"));
const QColor kLighter(QStringLiteral("#FAFAFA"));
const QColor kRule(QStringLiteral("#E0E0E0"));
const QColor kSecondary(QStringLiteral("#616161"));
const QColor kMuted(QStringLiteral("#9E9E9E"));
const QColor kAdds(QStringLiteral("#388E3C"));
const QColor kSubtracts(QStringLiteral("#F44336"));

TextStyle styled(double size, bool bold = false, const QColor& color = Qt::black) {
    return TextStyle{}.sized(size).inBold(bold).coloured(color);
}

QString day(const QDateTime& moment) { return LocaleFormat::date(moment, DatePatterns::kDay); }

// A missing or null type prints a dash, while an empty text stays empty. Other labels are
// upper-cased, so "Vale" becomes "VALE".
QString typeLabel(const QVariant& type) {
    if (type.isNull() || !type.isValid()) return QStringLiteral("-");
    const QString label = type.toString();
    if (label == QStringLiteral("Extra")) return QStringLiteral("EXTRA");
    return label.toUpper();
}

// Looking up an absent key gives an invalid variant, so absent and null values both print a dash;
// a text that is merely empty is printed as it is.
QString textOrDash(const QVariantMap& entry, const QString& key) {
    const QVariant value = entry.value(key);
    return value.isNull() || !value.isValid() ? QStringLiteral("-") : value.toString();
}

// Address and phone are left out when empty, so they leave no blank line. The closing space
// belongs to the header block, which keeps the distance to the content wherever the header is
// placed.
BlockPtr pageHeader(const QString& businessName, const QString& address, const QString& phone, qint64 periodId,
                    const QDateTime& issuedAt, bool isReprint) {
    std::vector<BlockPtr> left{text(businessName, styled(22, true))};
    if (!address.isEmpty()) left.push_back(text(address, styled(10, false, kSecondary)));
    if (!phone.isEmpty()) left.push_back(text(QStringLiteral("Tel: ") + phone, styled(10, false, kSecondary)));
    const TextStyle right = TextStyle{}.aligned(TextAlign::right);
    std::vector<BlockPtr> rightColumn{
        text(QStringLiteral("REPORTE DE PLANILLA"), right.sized(16).inBold().coloured(kPrimary)),
        text(QStringLiteral("Periodo #") + QString::number(periodId), right.sized(14).inBold()),
        text(QStringLiteral("Emisión: ") + day(issuedAt), right.sized(10).coloured(kSecondary))};
    if (isReprint)
        rightColumn.push_back(text(QStringLiteral("REIMPRESIÓN"), right.sized(10).inBold().coloured(kPrimary)));
    return column({row({RowItem::flex(1, column(std::move(left))), RowItem::flex(1, column(std::move(rightColumn)))}),
                   space(20)});
}

// The heading row is added first whatever the list holds, so rows.front() below is valid even
// without movements.
BlockPtr movementsTable(const QVariantList& movements) {
    std::vector<TableRow> rows;
    rows.push_back(TableRow{
        {_paddText(QStringLiteral("FECHA"), false, true), _paddText(QStringLiteral("TIPO"), false, true),
         _paddText(QStringLiteral("DETALLE"), false, true), _paddText(QStringLiteral("AUTORIZADO"), false, true),
         _paddText(QStringLiteral("MONTO"), true, true)}});
    for (const QVariant& item : movements) {
        const QVariantMap movement = item.toMap();
        // The sign and the colour come from this flag and not from the amount, which is expected
        // without a sign of its own: 1500 with the flag set is a red figure with a minus in front.
        // Without the flag the movement counts as an addition.
        const bool negative = movement.value(QStringLiteral("isNegative")).toBool();
        const QString amount = (negative ? QStringLiteral("-") : QStringLiteral("+")) +
                               payrollMoney(movement.value(QStringLiteral("amount")).toDouble());
        // The amount cell is built by hand because _paddText offers no colour. It repeats that
        // function's size 9 and its padding, and has to follow them if they change, or the cell no
        // longer lines up with its row.
        rows.push_back(
            TableRow{{_paddText(LocaleFormat::date(movement.value(QStringLiteral("date")).toDateTime(),
                                                   DatePatterns::kDayMonthTime)),
                      _paddText(typeLabel(movement.value(QStringLiteral("type")))),
                      _paddText(textOrDash(movement, QStringLiteral("note"))),
                      _paddText(textOrDash(movement, QStringLiteral("auth"))),
                      padded(text(amount, styled(9, false, negative ? kSubtracts : kAdds).aligned(TextAlign::right)),
                             Insets{2, 4, 2, 4})}});
    }
    // The header's rule in the rule colour, the rows' in the light band colour.
    std::vector<BlockPtr> parts;
    // Each row is a table of its own so that a line of a chosen colour can go beneath it. The
    // column widths here and in the loop must stay equal, or the headings stop lining up with the
    // values.
    parts.push_back(table(TableStyle{.columnWidths = {2, 2, 3.5, 2.5, 2}}, {rows.front()}));
    parts.push_back(rule(RuleStyle::solid(0.5, kRule, 0.5)));
    // Starts at 1 because row 0, the heading, is already placed.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        parts.push_back(table(TableStyle{.columnWidths = {2, 2, 3.5, 2.5, 2}}, {rows[i]}));
        parts.push_back(rule(RuleStyle::solid(0.5, kLight, 0.5)));
    }
    return column(std::move(parts));
}

BlockPtr employeeBlock(const QVariantMap& employee) {
    // An absent or null position becomes "Sin cargo"; an empty text passes through and leaves the
    // line blank, where the movement voucher would print N/A.
    const QString position =
        employee.contains(QStringLiteral("position")) && !employee.value(QStringLiteral("position")).isNull()
            ? employee.value(QStringLiteral("position")).toString()
            : QStringLiteral("Sin cargo");
    const TextStyle right = TextStyle{}.aligned(TextAlign::right);
    BlockPtr head =
        box(row({RowItem::flex(
                     1, column({text(employee.value(QStringLiteral("name")).toString().toUpper(), styled(11, true)),
                                text(position, styled(9, false, kSecondary))})),
                 RowItem::flex(1, column({text(QStringLiteral("Salario Base"), right.sized(8).coloured(kSecondary)),
                                          text(payrollMoney(employee.value(QStringLiteral("baseSalary")).toDouble()),
                                               right.sized(10).inBold())}))}),
            BoxStyle{.fill = kLight, .padding = Insets::all(8)});
    // An absent key converts to an empty list, so it gives the same "no movements" sentence as an
    // employee who has none.
    const QVariantList movements = employee.value(QStringLiteral("movements")).toList();
    BlockPtr body = movements.isEmpty()
                        ? text(QStringLiteral("No se registraron movimientos adicionales (vales, bonos, deducciones)."),
                               styled(9, false, kMuted).inOblique())
                        : movementsTable(movements);
    // The empty flexible item takes up the spare width and pushes the caption and the net pay to
    // the right. Their sizes differ, 10 and 13, so they are aligned at the bottom.
    BlockPtr foot = box(row({RowItem::flex(1, space(0)),
                             RowItem::natural(text(QStringLiteral("NETO A PAGAR:  "), styled(10, true, kSecondary))),
                             RowItem::natural(text(payrollMoney(employee.value(QStringLiteral("finalPay")).toDouble()),
                                                   styled(13, true, kPrimary)))},
                            0, RowAlign::bottom),
                        BoxStyle{.fill = kLighter, .padding = Insets::all(8)});
    // The border encloses head, movements and foot, while the last space lies outside it and
    // separates this employee from what follows.
    return column(
        {box(column(
                 {head, rule(RuleStyle::solid(1, kRule, 1)),
                  padded(column({text(QStringLiteral("Movimientos durante el periodo:"), styled(9, true, kSecondary)),
                                 space(4), body}),
                         Insets::all(8)),
                  rule(RuleStyle::solid(1, kRule, 1)), foot}),
             BoxStyle{.borderColor = kRule, .borderWidth = 1, .radius = 6}),
         space(20)});
}

}  // namespace

// The amounts of the report all pass through here, from the movements to the grand total, so a
// change of format is made in one place.
QString payrollMoney(double amount) { return FormatHelper::groupedAmount(amount); }

BlockPtr _buildSectionTitle(const QColor& color) {
    return column(
        {text(QStringLiteral("DETALLE DE NÓMINA"), styled(14, true, color)), rule(RuleStyle::solid(1.5, color, 4))});
}

// Headings and values share the size and the padding and differ in weight and colour, which keeps
// the separate one-row tables aligned.
BlockPtr _paddText(const QString& content, bool alignRight, bool isHeader) {
    TextStyle style = isHeader ? styled(9, true, kSecondary) : styled(9);
    return padded(text(content, style.aligned(alignRight ? TextAlign::right : TextAlign::left)), Insets{2, 4, 2, 4});
}

PdfDocument generatePayrollPdf(const QString& businessName, const QString& address, const QString& phone,
                               const QVariantList& employees, const QDateTime& startDate, const QDateTime& endDate,
                               qint64 periodId, double total, bool isReprint, const QDateTime& issuedAt) {
    // A default-constructed QDateTime is invalid and stands for the present moment. A caller that
    // needs a fixed issue date, such as that of an earlier report, must pass it.
    const QDateTime issued = issuedAt.isValid() ? issuedAt : QDateTime::currentDateTime();
    std::vector<BlockPtr> blocks;
    // The third figure counts the entries of the list, so an employee listed twice counts twice.
    blocks.push_back(infoBox({{QStringLiteral("FECHA INICIO"), day(startDate)},
                              {QStringLiteral("FECHA CORTE"), day(endDate)},
                              {QStringLiteral("COLABORADORES"), QString::number(employees.size())}},
                             {.label = kSecondary, .fill = kLight, .border = kRule, .borderWidth = 1}));
    blocks.push_back(space(20));
    blocks.push_back(_buildSectionTitle(kPrimary));
    blocks.push_back(space(15));
    // Blocks follow the order of the list. An entry that is not a map converts to an empty one and
    // still gets a block, with no name, "Sin cargo" and zero amounts; an empty list goes straight
    // on to the total.
    for (const QVariant& employee : employees) blocks.push_back(employeeBlock(employee.toMap()));
    blocks.push_back(space(10));
    // The total is printed as passed and is not compared with the net pay of the blocks above, so
    // the caller has to keep the two in agreement.
    blocks.push_back(
        row({RowItem::flex(1, space(0)), RowItem::natural(text(QStringLiteral("TOTAL SALARIOS:  "), styled(16, true))),
             RowItem::natural(text(payrollMoney(total), styled(20, true, kPrimary)))},
            0, RowAlign::bottom));
    A4Frame frame;
    frame.pageHeader = pageHeader(businessName, address, phone, periodId, issued, isReprint);
    frame.lastPageFooter = text(QStringLiteral("Generado automáticamente por Tolvano POS"),
                                styled(8, false, kMuted).aligned(TextAlign::center));
    // The blocks are moved into the document, so `blocks` is not to be read after this.
    PdfDocument document = PdfDocument::a4(std::move(blocks), Insets::all(30), frame);
    // The title names the period by its number, as in "Planilla periodo 7" for id 7.
    document.setTitle(QStringLiteral("Planilla periodo ") + QString::number(periodId));
    return document;
}
