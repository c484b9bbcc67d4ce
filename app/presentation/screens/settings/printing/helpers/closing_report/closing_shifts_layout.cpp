/*
 * Turns a closing that has work shifts into printable blocks: a list of blocks for A4, a single
 * column for the roll. Both entry points first parse and sort the shifts, so each card draws from
 * a checked record, and then take the global totals from the closure's own data rather than from
 * the shifts. From there the layouts differ: A4 prints methods and the cash movements before the
 * shift cards, while the roll prints the shift cards before the methods and does not list
 * movements. Data of the wrong kind throws ClosingReportError, so no partial layout is returned.
 */
#include "presentation/screens/settings/printing/helpers/closing_report/closing_shifts_layout.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_pdf.h"

using nlohmann::ordered_json;
using namespace pdf;
using namespace closing_report;

namespace {

const QColor kLightRule(224, 224, 224);
const QColor kMutedGrey(158, 158, 158);
// Compared exactly, case included, with a detail's stored method; a match decides which lines have
// the shift's opening float taken off.
constexpr const char* kCash = "Efectivo";

// A method line ready to print. Both amounts are already net of the opening float when the method
// is cash.
struct DetailRow {
    QString method;
    double expected = 0;
    double reported = 0;
};

// One shift reduced to what the cards print. The figures are worked out once in shiftRecord, so
// the A4 and roll cards show the same amounts.
struct ShiftRecord {
    ordered_json shift;
    QString id, user, start, end, finalObs;
    double calcSales = 0;
    double calcDiff = 0;
    std::vector<DetailRow> rows;  // details shown; all map entries count in the sums
    // Sums over all details, including those too small to get a row, so they can differ by small
    // fractions from the sum of the printed lines.
    double expected = 0;
    double reported = 0;
};

// Sort key of a shift. An id such as " 12 " gives 12; one that is empty or not a whole number,
// such as "T-3", gives 0 and so sorts ahead of the positive numbers.
int shiftNumber(const ordered_json& shift) {
    bool ok = false;
    const int number = anyTextOr(shift, "id", {}).trimmed().toInt(&ok);
    return ok ? number : 0;
}

// `methodMustBeText`: the roll prints the method as stored and needs a text.
ShiftRecord shiftRecord(const ordered_json& shift, bool methodMustBeText) {
    if (!shift.is_object()) throw ClosingReportError(QStringLiteral("Cada turno del cierre debe ser un registro."));
    ShiftRecord r;
    r.shift = shift;
    r.id = anyTextOr(shift, "id", {});
    r.user = anyTextOr(shift, "user", {});
    r.start = anyTextOr(shift, "start", {});
    r.end = anyTextOr(shift, "end", {});
    // A shift's count holds the float it started with; the closure's amounts
    // never do, so the cash line is shown without it, as every other figure.
    const double opening = amountAt(shift, "openingAmount");
    // Without a details list both sums stay 0, the difference is 0 and the card has no method
    // lines.
    if (const ordered_json* details = listOf(shift, "details")) {
        for (const ordered_json& detail : *details) {
            if (!detail.is_object())
                throw ClosingReportError(QStringLiteral("Cada detalle de un turno debe ser un registro."));
            // Example: with a float of 100, a cash line of 350 expected and 340 reported becomes
            // 250 and 240. Lines of other methods are left as stored.
            const double held = anyTextOr(detail, "method", {}) == QLatin1String(kCash) ? opening : 0.0;
            const double expected = amountAt(detail, "expected") - held;
            const double reported = amountAt(detail, "reported") - held;
            // Summed before the filter below, so that hiding a near-zero line never changes the
            // shift's totals or its difference.
            r.expected += expected;
            r.reported += reported;
            // The test runs on the net amounts: a cash line of 100 expected and 100 reported with
            // a float of 100 nets to zero and gets no row. A line with just one side above a cent
            // is still shown, since that is a real difference.
            if (std::abs(expected) > 0.01 || std::abs(reported) > 0.01) {
                // Checked just for lines that will be printed, so a near-zero line without a text
                // method does not stop the roll.
                if (methodMustBeText && !(isPresent(detail, "method") && detail.at("method").is_string()))
                    throw ClosingReportError(QStringLiteral("El método de un detalle de turno debe ser un texto."));
                r.rows.push_back({anyTextOr(detail, "method", {}), expected, reported});
            }
        }
    }
    // A stored sales figure wins. Otherwise the movements are undone from the expected sum: 250
    // expected with 20 added and 50 withdrawn gives 250 - 20 + 50 = 280. The sum must be complete
    // by now, so this has to stay after the loop.
    r.calcSales = isPresent(shift, "sales")
                      ? amountAt(shift, "sales")
                      : r.expected - amountAt(shift, "additions") + amountAt(shift, "withdrawals");
    // Negative means money is short. The float was taken off both sides, so it cancels out here:
    // 240 - 250 gives the same -10 as 340 - 350.
    r.calcDiff = r.reported - r.expected;
    const char* obsKey = isPresent(shift, "observations") ? "observations" : "observation";
    r.finalObs = anyTextOr(shift, obsKey, {});
    // The word "null" stored as text, in any letter case, counts as no note; otherwise the card
    // would print it.
    if (r.finalObs.toLower() == QStringLiteral("null")) r.finalObs.clear();
    return r;
}

// The shifts in ascending shift number; the caller's list keeps its order.
std::vector<ShiftRecord> sortedShifts(const ClosingReportData& data, bool methodMustBeText) {
    // A copy to sort, because the closing data is const and its order belongs to the caller.
    std::vector<ordered_json> shifts;
    if (const ordered_json* list = listOf(data, "shiftsList")) shifts.assign(list->begin(), list->end());
    // Checked before the sort, since the comparison already reads "id" from each entry.
    for (const ordered_json& shift : shifts)
        if (!shift.is_object()) throw ClosingReportError(QStringLiteral("Cada turno del cierre debe ser un registro."));
    // Stable, so shifts with equal numbers, and those whose id counts as 0, keep the order they
    // had in the list.
    std::stable_sort(shifts.begin(), shifts.end(),
                     [](const ordered_json& a, const ordered_json& b) { return shiftNumber(a) < shiftNumber(b); });
    std::vector<ShiftRecord> records;
    for (const ordered_json& shift : shifts) records.push_back(shiftRecord(shift, methodMustBeText));
    return records;
}

// The figures of the global summary, computed in one place so that both layouts print the same
// totals.
struct Consolidated {
    double expected = 0, reported = 0, opening = 0, sales = 0;
    MovementTotals movements;
};

// The closure's own figures, the base of its method lines: the shifts' sums
// would add every cashier's float to them.
Consolidated consolidated(const ClosingReportData& data) {
    Consolidated c;
    c.expected = expectedTotal(data);
    // A stored total wins over the sum of the counted amounts. Without it, entries of
    // paymentMethods that are not records are passed over, and with no list at all the total is 0.
    if (isPresent(data, "totalReported")) {
        c.reported = amountAt(data, "totalReported");
    } else if (const ordered_json* list = listOf(data, "paymentMethods")) {
        for (const ordered_json& method : *list)
            if (method.is_object()) c.reported += amountAt(method, "amount");
    }
    // Must come before the sales figure, which needs these totals when the closure has no stored
    // payments.
    c.movements = rollMovementTotals(data);
    // Carried for its own summary line; it is not added to the expected or reported total.
    c.opening = amountAt(data, "openingAmount");
    c.sales = salesFigure(data, c.movements);
    return c;
}

// Spreads the parts over the full width: an empty flexible item between neighbours shares out the
// free space, so the first part sits at the left edge and the last at the right. A single part
// gets no spacer and stays at its natural width.
BlockPtr spread(std::vector<BlockPtr> parts) {
    std::vector<RowItem> items;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) items.push_back(RowItem::flex(1, space(0)));
        items.push_back(RowItem::natural(parts[i]));
    }
    return row(std::move(items), 0, RowAlign::center);
}

// --- A4 -------------------------------------------------------------------------

BlockPtr a4ShiftTable(const std::vector<std::pair<QString, QString>>& rows, const QColor& lineColor) {
    std::vector<TableRow> tableRows;
    for (const auto& [label, value] : rows) {
        // The label's wording picks the row to emphasise, so renaming the "Diferencia Total" line
        // of the summary would silently drop its bold and red.
        const bool difference = label.contains(QStringLiteral("Diferencia"));
        // Works on the formatted text, not the number, so a difference that rounds to zero in
        // print stays black. Any other value turns red, surplus or shortage alike, unlike the
        // shift cards, which show a surplus in blue.
        const bool marked = difference && value != QStringLiteral("0.00") && value != money(0);
        const TextStyle style =
            TextStyle{}.sized(10).inBold(difference).coloured(marked ? colors::red : QColor(Qt::black));
        tableRows.push_back({{text(label, style), text(value, style.aligned(TextAlign::right))}});
    }
    return table({.columnWidths = {2, 1}, .cellPadding = Insets::all(6), .lineWidth = 0.5, .lineColor = lineColor},
                 std::move(tableRows));
}

// Lists the movements in stored order. Type and detail are required and throw when absent; a
// missing amount is handed to moneyRaw as a JSON null instead. The caller checks that the list is
// not empty, as this would otherwise draw a lone header.
BlockPtr _buildMovementsTable(const ordered_json& movements, const QColor& lineColor, const QColor& headerFill) {
    std::vector<TableRow> rows{{{_paddText(QStringLiteral("Tipo"), true), _paddText(QStringLiteral("Detalle"), true),
                                 _paddText(QStringLiteral("Monto"), true, true)}}};
    for (const ordered_json& movement : movements) {
        if (!movement.is_object() || !isPresent(movement, "type") || !isPresent(movement, "detail"))
            throw ClosingReportError(QStringLiteral("Cada movimiento de caja debe tener tipo y detalle."));
        rows.push_back({{_paddText(textOr(movement, "type", {})), _paddText(textOr(movement, "detail", {})),
                         _paddText(moneyRaw(movement.value("amount", ordered_json())), false, true)}});
    }
    return table({.columnWidths = {1.5, 3.5, 1.5},
                  .lineWidth = 0.5,
                  .lineColor = lineColor,
                  .headerRows = 1,
                  .headerFill = headerFill},
                 std::move(rows));
}

// One shift as a bordered A4 card: a grey band with shift, times and figures, then the method
// lines or a placeholder, then the note if there is one.
BlockPtr buildShiftCard(const ShiftRecord& s) {
    // Differences within a cent stay black, which keeps floating-point residue from colouring a
    // balanced shift. Below that is a shortage in red, for example -0.50, and above it a surplus
    // in blue.
    const QColor diffColour = s.calcDiff < -0.01 ? colors::red : s.calcDiff > 0.01 ? colors::blue : QColor(Qt::black);
    const TextStyle t11 = TextStyle{}.sized(11);
    BlockPtr figures = row(
        {RowItem::natural(text(QStringLiteral("Venta: ") + money(s.calcSales) + QStringLiteral("   Dif: "), t11)),
         // Clipped, not wrapped: a nested natural row can leave it a hair less than its width.
         RowItem::natural(text(money(s.calcDiff), t11.inBold().coloured(diffColour).overflowing(TextOverflow::clip)))});
    std::vector<BlockPtr> parts{box(
        spread({text(QStringLiteral("Turno #") + s.id + QStringLiteral(" - ") + s.user, TextStyle{}.sized(12).inBold()),
                text(s.start + QStringLiteral(" - ") + s.end, t11), figures}),
        {.fill = colors::headerFill, .radius = 4, .padding = Insets::symmetric(10, 6)})};
    // Empty also when the shift has details but each one nets to within a cent of zero, so the
    // placeholder can appear for a shift with stored lines.
    if (!s.rows.empty()) {
        std::vector<TableRow> rows{
            {{_paddText(QStringLiteral("Método"), true), _paddText(QStringLiteral("Esperado"), true, true),
              _paddText(QStringLiteral("Reportado"), true, true)}}};
        for (const DetailRow& d : s.rows)
            rows.push_back({{_paddText(d.method), _paddText(money(d.expected), false, true),
                             _paddText(money(d.reported), false, true)}});
        parts.push_back(table({.columnWidths = {2, 1, 1},
                               .lineWidth = 0.5,
                               .lineColor = colors::lines,
                               .headerRows = 1,
                               .headerFill = colors::infoFill},
                              std::move(rows)));
    } else {
        parts.push_back(
            padded(text(QStringLiteral("Sin movimientos registrados."), TextStyle{}.sized(10).coloured(kMutedGrey)),
                   Insets::all(10)));
    }
    // The label keeps its natural width and the note takes the rest, so a long note wraps beside
    // the label and not under it.
    if (!s.finalObs.isEmpty())
        parts.push_back(
            column({rule(RuleStyle::solid(0.5, kLightRule, 0.5)),
                    padded(row({RowItem::natural(text(QStringLiteral("Nota: "),
                                                      TextStyle{}.sized(10).inBold().coloured(colors::accent))),
                                RowItem::flex(1, text(s.finalObs, TextStyle{}.sized(10).inOblique()))}),
                           Insets::all(8))}));
    // The gap belongs to the card's block, so callers can push cards one after another without
    // adding space themselves.
    return column(
        {box(column(std::move(parts)), {.borderColor = colors::lines, .borderWidth = 0.5, .radius = 4}), space(15)});
}

// --- Roll -----------------------------------------------------------------------

BlockPtr shiftTicketRow(const QString& label, const QString& value, const TextStyle& style) {
    // The empty flexible item takes the free width and pushes the value to the right edge.
    return padded(
        row({RowItem::natural(text(label, style)), RowItem::flex(1, space(0)), RowItem::natural(text(value, style))}),
        Insets{0, 1, 0, 1});
}

// The narrow form of the shift card. It carries the same figures as the A4 one, but the difference
// is not coloured and a shift without method lines gets no placeholder, which saves paper.
BlockPtr rollShiftCard(const ShiftRecord& s, const TicketStyles& st) {
    const TextStyle right = st.small.aligned(TextAlign::right);
    std::vector<BlockPtr> parts{
        box(row({RowItem::natural(text(QStringLiteral("#") + s.id + QStringLiteral(" ") + s.user, st.smallBold)),
                 RowItem::flex(1, text(s.start + QStringLiteral("-") + s.end, right))}),
            {.fill = colors::headerFill, .padding = Insets::all(2)}),
        padded(row({RowItem::natural(text(QStringLiteral("Venta: ") + money(s.calcSales), st.small)),
                    RowItem::flex(
                        1, text(QStringLiteral("Dif: ") + money(s.calcDiff), st.smallBold.aligned(TextAlign::right)))}),
               Insets::all(2))};
    if (!s.rows.empty()) {
        std::vector<TableRow> rows{{{text(QStringLiteral("Método"), st.smallBold),
                                     text(QStringLiteral("Esp."), st.smallBold.aligned(TextAlign::right)),
                                     text(QStringLiteral("Rep."), st.smallBold.aligned(TextAlign::right))}}};
        for (const DetailRow& d : s.rows)
            rows.push_back({{text(d.method, st.small), text(money(d.expected), right.coloured(colors::secondary)),
                             text(money(d.reported), right)}});
        parts.push_back(
            padded(table({.columnWidths = {1.8, 1.1, 1.1}, .headerRows = 1, .headerRule = true}, std::move(rows)),
                   Insets{2, 0, 2, 0}));
    }
    if (!s.finalObs.isEmpty())
        parts.push_back(
            column({rule(RuleStyle::solid(0.5, kLightRule, 0.5)),
                    padded(text(QStringLiteral("Nota: ") + s.finalObs, st.small.inOblique()), Insets::all(2))}));
    return column({box(column(std::move(parts)), {.borderColor = colors::lines, .borderWidth = 0.5}), space(8)});
}

// Reads a payment method's value and throws unless it is stored as a text, naming the key in the
// message. The roll also calls it purely as a check and ignores the result.
QString storedText(const ordered_json& entry, const char* key) {
    if (!isPresent(entry, key) || !entry.at(key).is_string())
        throw ClosingReportError(QStringLiteral("El dato «%1» de un método de pago debe ser un texto.").arg(key));
    return valueText(entry.at(key));
}

}  // namespace

// Returns separate blocks, in print order, for the page flow to place. The figures are gathered
// before the first block is made.
std::vector<BlockPtr> buildA4ShiftsLayout(const ClosingPreviewModel& design, const ClosingReportData& data) {
    // A4 accepts a method that is not stored as a text, hence false; the roll passes true.
    const std::vector<ShiftRecord> shifts = sortedShifts(data, false);
    const Consolidated c = consolidated(data);
    // Points into `data` and may be null, so it is tested before use below.
    const ordered_json* movements = listOf(data, "movementsList");
    const std::vector<MethodRow> methods = methodRows(data);

    std::vector<BlockPtr> blocks{a4Heading(design, data, QStringLiteral("CIERRE CON TURNOS"), false), space(20)};
    addA4InfoBox(blocks, QStringLiteral("ADMIN CIERRE"), data);

    std::vector<std::pair<QString, QString>> summary{{QStringLiteral("Ventas Totales (Turnos)"), money(c.sales)}};
    if (design.showOpeningAmount) summary.emplace_back(QStringLiteral("Monto Apertura (Caja)"), money(c.opening));
    summary.emplace_back(QStringLiteral("Ingresos Totales (+)"), money(c.movements.additions));
    summary.emplace_back(QStringLiteral("Retiros Totales (-)"), money(c.movements.withdrawals));
    summary.emplace_back(QStringLiteral("Total Esperado"), money(c.expected));
    summary.emplace_back(QStringLiteral("Total Reportado"), money(c.reported));
    // Reported less expected: 990 counted against 1000 expected prints as -10, in red.
    summary.emplace_back(QStringLiteral("Diferencia Total"), money(c.reported - c.expected));
    // Appends to `blocks` by reference, so the order of the calls is the order on the page.
    const auto section = [&](const QString& title, BlockPtr body) { addA4Section(blocks, title, std::move(body)); };
    section(QStringLiteral("CONSOLIDADO GLOBAL DEL DÍA"), a4ShiftTable(summary, colors::lines));

    if (design.showPaymentMethodsDetail && !methods.empty()) {
        std::vector<TableRow> rows{
            {{_paddText(QStringLiteral("Método"), true), _paddText(QStringLiteral("Esperado"), true, true),
              _paddText(QStringLiteral("Reportado"), true, true)}}};
        for (const MethodRow& m : methods)
            rows.push_back({{_paddText(m.name), _paddText(m.expected, false, true),
                             padded(text(m.reported, TextStyle{}
                                                         .sized(10)
                                                         .inBold(m.hasDiff)
                                                         .coloured(m.hasDiff ? colors::red : QColor(Qt::black))
                                                         .aligned(TextAlign::right)),
                                    Insets::all(6))}});
        section(QStringLiteral("MÉTODOS DE PAGO (CONSOLIDADO)"), table({.columnWidths = {2, 1, 1},
                                                                        .lineWidth = 0.5,
                                                                        .lineColor = colors::lines,
                                                                        .headerRows = 1,
                                                                        .headerFill = colors::headerFill},
                                                                       std::move(rows)));
    }
    // The null test has to come first, because the list is absent when the closing stores no
    // movements.
    if (movements && !movements->empty() && design.showMovementsDetail)
        section(QStringLiteral("MOVIMIENTOS DE CAJA"),
                _buildMovementsTable(*movements, colors::lines, colors::headerFill));

    // The section title shares one block with the first card, so the flow receives them together
    // and not as a title on its own. Without shifts the title is not printed either.
    for (size_t i = 0; i < shifts.size(); ++i) {
        if (i == 0)
            blocks.push_back(
                column({_buildSectionTitle(QStringLiteral("DETALLE DE TURNOS (ARQUEO INDIVIDUAL)"), colors::accent),
                        space(10), buildShiftCard(shifts[i])}));
        else
            blocks.push_back(buildShiftCard(shifts[i]));
    }
    blocks.push_back(space(10));

    const QString observations = anyTextOr(data, "observations", {});
    if (design.showObservations && !observations.isEmpty()) {
        blocks.push_back(
            text(QStringLiteral("Observaciones Generales:"), TextStyle{}.sized(12).inBold().coloured(colors::accent)));
        blocks.push_back(box(text(observations, TextStyle{}.sized(11).inOblique()),
                             {.borderColor = colors::lines, .borderWidth = 0.5, .padding = Insets::all(10)}));
        blocks.push_back(space(20));
    }
    return blocks;
}

// Returns one column, since the roll is a single page of whatever height the content needs.
// Sections are closed by a dashed rule.
BlockPtr buildTicketShiftsLayout(const ClosingPreviewModel& design, const ClosingReportData& data) {
    const TicketStyles st = ticketStyles(design.paperSize);
    const std::vector<ShiftRecord> shifts = sortedShifts(data, true);
    const Consolidated c = consolidated(data);
    QString number = anyTextOr(data, "closingNumber", {});
    // Keeps the number line filled when the closing has no number.
    if (number.isEmpty()) number = QStringLiteral("---");

    std::vector<BlockPtr> col{text(design.businessName, st.name)};
    if (!design.address.isEmpty()) col.push_back(text(design.address, st.small.aligned(TextAlign::center)));
    col.push_back(space(6));
    col.push_back(text(QStringLiteral("CIERRE CON TURNOS"), st.title.aligned(TextAlign::center)));
    col.push_back(text(QStringLiteral("# ") + number, st.bold.aligned(TextAlign::center)));
    col.push_back(text(textOr(data, "date", QStringLiteral("--/--/----")), st.normal.aligned(TextAlign::center)));
    // Ends a section with a gap and a dashed rule. It writes to `col` by reference, so it must not
    // be called once `col` has been moved into the result.
    const auto dashed = [&] {
        col.push_back(space(4));
        col.push_back(ticketDashedRule());
    };
    dashed();
    if (design.showUsers)
        col.push_back(shiftTicketRow(QStringLiteral("Admin Cierre:"),
                                     textOr(data, "userClose", QStringLiteral("Admin")), st.normal));
    if (design.showOpenCloseTime) {
        col.push_back(
            shiftTicketRow(QStringLiteral("Apertura:"), textOr(data, "openTime", QStringLiteral("--:--")), st.normal));
        col.push_back(
            shiftTicketRow(QStringLiteral("Cierre:"), textOr(data, "closeTime", QStringLiteral("--:--")), st.normal));
    }
    dashed();
    col.push_back(text(QStringLiteral("CONSOLIDADO GLOBAL"), st.bold));
    col.push_back(space(2));
    col.push_back(shiftTicketRow(QStringLiteral("Ventas Totales:"), money(c.sales), st.normal));
    // Hiding this line changes no other figure, as the opening amount is not part of the totals
    // below.
    if (design.showOpeningAmount)
        col.push_back(shiftTicketRow(QStringLiteral("Apertura (Caja):"), money(c.opening), st.normal));
    col.push_back(shiftTicketRow(QStringLiteral("Ingresos (+):"), money(c.movements.additions), st.normal));
    col.push_back(shiftTicketRow(QStringLiteral("Retiros (-):"), money(c.movements.withdrawals), st.normal));
    col.push_back(ticketSolidRule());
    col.push_back(shiftTicketRow(QStringLiteral("Total Esperado:"), money(c.expected), st.normal));
    col.push_back(shiftTicketRow(QStringLiteral("Total Reportado:"), money(c.reported), st.normal));
    col.push_back(shiftTicketRow(QStringLiteral("Diferencia:"), money(c.reported - c.expected), st.bold));
    dashed();

    // The closing rule is inside the condition, so a closing without shifts does not print two
    // dashed rules in a row.
    if (!shifts.empty()) {
        col.push_back(text(QStringLiteral("ARQUEO POR TURNO"), st.bold));
        col.push_back(space(4));
        for (const ShiftRecord& s : shifts) col.push_back(rollShiftCard(s, st));
        dashed();
    }

    // Reads the stored entries directly rather than through methodRows, because the roll needs the
    // amounts as numbers to format them with money().
    if (design.showPaymentMethodsDetail) {
        std::vector<TableRow> rows;
        if (const ordered_json* list = listOf(data, "paymentMethods")) {
            for (const ordered_json& entry : *list) {
                // An entry that is not a record is skipped here, whereas a shift that is not a
                // record stops the report.
                if (!entry.is_object()) continue;
                const double expected = amountAt(entry, "expected");
                const double counted = amountAt(entry, "amount");
                // Exactly zero on both sides, with no tolerance, so 0.005 still gets a row. Being
                // ahead of the text checks, it also lets an unused method pass without a valid
                // name.
                if (expected == 0 && counted == 0) continue;
                // Bold marks a count more than a cent off: 100.50 against 100 is bold, 100.005 is
                // not.
                const bool differs = std::abs(counted - expected) > 0.01;
                // Stored as texts; printed grouped, as every other amount of the roll.
                storedText(entry, "expected");
                // Like the call before it, made for its check alone: the result is dropped, and an
                // amount stored as a number throws instead of being printed.
                storedText(entry, "amount");
                rows.push_back({{text(storedText(entry, "name"), st.small),
                                 text(money(expected), st.small.aligned(TextAlign::right)),
                                 text(money(counted), st.small.inBold(differs).aligned(TextAlign::right))}});
            }
        }
        // The header goes in last, once at least one method has a figure; if none has, the title,
        // table and rule are all left out.
        if (!rows.empty()) {
            rows.insert(rows.begin(), TableRow{{text(QStringLiteral("Método"), st.smallBold),
                                                text(QStringLiteral("Esp."), st.smallBold.aligned(TextAlign::right)),
                                                text(QStringLiteral("Rep."), st.smallBold.aligned(TextAlign::right))}});
            col.push_back(text(QStringLiteral("MÉTODOS (CONSOLIDADO)"), st.bold));
            col.push_back(space(2));
            col.push_back(table({.columnWidths = {2, 1.2, 1.2}, .headerRows = 1}, std::move(rows)));
            dashed();
        }
    }

    // Has to be the last addition, as it also writes the end of the report.
    addTicketEnd(col, QStringLiteral("OBSERVACIONES GENERALES:"), design, data, st);
    return column(std::move(col));
}
