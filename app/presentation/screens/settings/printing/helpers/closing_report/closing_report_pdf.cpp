/*
 * Lays out a closing's data map as a PDF, on A4 or on a receipt roll. buildClosingPreviewPdf picks
 * the paper and the layout: a map with a non-empty shiftsList goes to the shift layouts, any other
 * to buildA4Layout or buildTicketLayout. These two read their texts, lists and totals first, then
 * append blocks to one vector in print order. The movement totals must be worked out before the
 * sales figure, which may be derived from them. The design settings choose optional rows and
 * sections, while the figures come from the map.
 */
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_pdf.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "presentation/screens/settings/printing/helpers/closing_report/closing_shifts_layout.h"

using nlohmann::ordered_json;
using namespace pdf;
using namespace closing_report;

namespace closing_report {

BlockPtr _paddText(const QString& content, bool isHeader, bool alignRight) {
    const TextStyle style =
        TextStyle{}.sized(10).inBold(isHeader).aligned(alignRight ? TextAlign::right : TextAlign::left);
    // The inset belongs to the cell because a4MethodTable and a4MovementsTable set no cellPadding
    // of their own.
    return padded(text(content, style), Insets::all(6));
}

BlockPtr _buildSectionTitle(const QString& title, const QColor& accent) {
    return column({text(title, TextStyle{}.sized(14).inBold()), space(4), rule(RuleStyle::solid(1.5, accent, 1.5))});
}

BlockPtr _buildTicketRow(const QString& label, const QString& value, const TextStyle& style) {
    // The label keeps its natural width and the value gets the rest of the line, right aligned. A
    // value too long for that space is clipped, so the widest amounts depend on short labels.
    return padded(row({RowItem::natural(text(label, style)),
                       RowItem::flex(1, text(value, style.aligned(TextAlign::right).overflowing(TextOverflow::clip)))}),
                  Insets{0, 1, 0, 1});
}

TicketStyles ticketStyles(const QString& paperSize) {
    // Only sizes containing "44" get the smaller type; 58 and 80 share the larger one.
    const bool narrow = paperSize.contains(QStringLiteral("44"));
    const TextStyle base;
    // Filled in by position, so the order here must stay that of the members of TicketStyles.
    return {base.sized(narrow ? 10 : 12).inBold().aligned(TextAlign::center),
            base.sized(narrow ? 9 : 10).inBold(),
            base.sized(narrow ? 7 : 9),
            base.sized(narrow ? 7 : 9).inBold(),
            base.sized(narrow ? 6 : 8),
            base.sized(narrow ? 6 : 8).inBold()};
}

BlockPtr ticketDashedRule() { return rule(RuleStyle::dashes(0.5, Qt::black, 16, 3, 3)); }
BlockPtr ticketSolidRule() { return rule(RuleStyle::solid(0.5, Qt::black, 16)); }

namespace {

QString lowerType(const ordered_json& movement) {
    // Read with anyTextOr, so a type that is not a text does not throw here; an entry that is not
    // an object gives an empty type.
    return movement.is_object() ? anyTextOr(movement, "type", {}).toLower() : QString();
}

bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.contains(QLatin1String(word))) return true;
    return false;
}

MovementTotals withFallback(MovementTotals totals, const ClosingReportData& data) {
    if (totals.additions == 0) totals.additions = amountAt(data, "additions");
    if (totals.withdrawals == 0) totals.withdrawals = amountAt(data, "withdrawals");
    return totals;
}

}  // namespace

// Sums the listed movements by words found in their type. A type with none of these words counts
// on neither side, and entries that are not objects are skipped.
MovementTotals a4MovementTotals(const ClosingReportData& data) {
    MovementTotals totals;
    if (const ordered_json* list = listOf(data, "movementsList")) {
        for (const ordered_json& movement : *list) {
            if (!movement.is_object()) continue;
            const QString type = lowerType(movement);
            const double value = amountAt(movement, "amount");
            // Money in is tested first, so a type holding words of both sides counts as an
            // addition.
            if (containsAny(type, {"ingreso", "add", "entrada"}))
                totals.additions += value;
            else if (containsAny(type, {"retiro", "salida", "withdraw"}))
                totals.withdrawals += value;
        }
    }
    return withFallback(totals, data);
}

// Sums for the receipt roll, where whatever is not recognised as money in counts as a withdrawal.
// A movement of 500.00 typed "ajuste" adds 500.00 to the withdrawals here and nothing to either
// side in a4MovementTotals.
MovementTotals rollMovementTotals(const ClosingReportData& data) {
    MovementTotals totals;
    if (const ordered_json* list = listOf(data, "movementsList")) {
        for (const ordered_json& movement : *list) {
            const double value = movement.is_object() ? amountAt(movement, "amount") : 0.0;
            if (containsAny(lowerType(movement), {"ingreso", "add"}))
                totals.additions += value;
            else
                totals.withdrawals += value;
        }
    }
    return withFallback(totals, data);
}

namespace {
const ordered_json* methodList(const ClosingReportData& data) {
    // Unlike listOf, a value that is not a list is treated as missing and does not throw.
    if (!isPresent(data, "paymentMethods") || !data.at("paymentMethods").is_array()) return nullptr;
    return &data.at("paymentMethods");
}
}  // namespace

// Turns the payment methods into ready texts for the method tables of both layouts; the comparison
// is made on the numbers, before they are formatted.
std::vector<MethodRow> methodRows(const ClosingReportData& data) {
    std::vector<MethodRow> rows;
    if (const ordered_json* list = methodList(data)) {
        for (const ordered_json& method : *list) {
            if (!method.is_object()) continue;
            const double expected = amountAt(method, "expected");
            const double counted = amountAt(method, "amount");
            // A method with nothing expected and nothing counted gets no row; if this empties the
            // result, the layouts leave out the whole section.
            if (expected == 0 && counted == 0) continue;
            // The tolerance hides floating-point noise below a cent. Expected 100.00 and counted
            // 95.00 differ by 5.00, so that row is marked.
            rows.push_back({anyTextOr(method, "name", QStringLiteral("N/A")), money(expected), money(counted),
                            std::abs(counted - expected) > 0.01});
        }
    }
    return rows;
}

// Adds up the expected amounts of all the methods. Those that methodRows drops have zero expected,
// so leaving them in does not change the total.
double expectedTotal(const ClosingReportData& data) {
    double total = 0;
    if (const ordered_json* list = methodList(data))
        for (const ordered_json& method : *list)
            if (method.is_object()) total += amountAt(method, "expected");
    return total;
}

double salesFigure(const ClosingReportData& data, const MovementTotals& movements) {
    // A stored figure wins even when it is zero; only a missing or null one is derived.
    if (isPresent(data, "totalSales")) return amountAt(data, "totalSales");
    // Takes the cash movements back out of the expected total: 153000.00 expected with 5000.00
    // added and 2000.00 withdrawn gives 150000.00 in sales.
    return expectedTotal(data) - movements.additions + movements.withdrawals;
}

}  // namespace closing_report

namespace {

const TextStyle kRight = TextStyle{}.aligned(TextAlign::right);

BlockPtr a4SummaryTable(const std::vector<std::pair<QString, QString>>& rows, const QColor& lineColor) {
    if (rows.empty()) return box(space(0), {});
    std::vector<TableRow> tableRows;
    for (const auto& [label, value] : rows) {
        // Bold is chosen by words in the label, so rewording a label in buildA4Layout can change
        // its look. "Ventas Totales (Sistema)" is bold too, because it contains "Total".
        const bool strong = label.contains(QStringLiteral("Total")) || label.contains(QStringLiteral("Diferencia")) ||
                            label.contains(QStringLiteral("Apertura"));
        // Compares the formatted text, not a number, so the value must come from money() or be
        // written as "0.00" to count as zero. A difference of "-5.00" turns red.
        const bool marked =
            label.contains(QStringLiteral("Diferencia")) && value != QStringLiteral("0.00") && value != money(0);
        const TextStyle style = TextStyle{}.sized(11).inBold(strong).coloured(marked ? colors::red : QColor(Qt::black));
        tableRows.push_back({{text(label, style), text(value, style.aligned(TextAlign::right))}});
    }
    return table({.columnWidths = {3, 1.5}, .cellPadding = Insets::all(8), .lineWidth = 0.5, .lineColor = lineColor},
                 std::move(tableRows));
}

BlockPtr a4MethodTable(const std::vector<MethodRow>& rows) {
    // The first row is the heading that headerRows = 1 refers to, and its three cells match the
    // three column widths.
    std::vector<TableRow> tableRows{
        {{_paddText(QStringLiteral("Método"), true), _paddText(QStringLiteral("Esperado"), true, true),
          _paddText(QStringLiteral("Reportado"), true, true)}}};
    for (const MethodRow& method : rows) {
        // Built by hand because _paddText takes no colour; the size and inset repeat those of
        // _paddText so that the row lines up.
        const TextStyle reported = TextStyle{}
                                       .sized(10)
                                       .inBold(method.hasDiff)
                                       .coloured(method.hasDiff ? colors::red : QColor(Qt::black))
                                       .aligned(TextAlign::right);
        tableRows.push_back({{_paddText(method.name), _paddText(method.expected, false, true),
                              padded(text(method.reported, reported), Insets::all(6))}});
    }
    return table({.columnWidths = {2, 1, 1},
                  .lineWidth = 0.5,
                  .lineColor = colors::lines,
                  .headerRows = 1,
                  .headerFill = colors::headerFill},
                 std::move(tableRows));
}

BlockPtr a4MovementsTable(const ordered_json& movements) {
    std::vector<TableRow> tableRows{
        {{_paddText(QStringLiteral("Tipo"), true), _paddText(QStringLiteral("Detalle / Motivo"), true),
          _paddText(QStringLiteral("Monto"), true, true)}}};
    for (const ordered_json& movement : movements) {
        // The rows are strict where the totals are lenient: a4MovementTotals skips an entry that
        // is not an object, but here it stops the document with a message for the user.
        if (!movement.is_object())
            throw ClosingReportError(QStringLiteral("Cada movimiento de caja del cierre debe ser un registro."));
        // A missing amount becomes a JSON null, which moneyRaw reads as 0. A type or detail that
        // is present but not a text throws.
        tableRows.push_back({{_paddText(textOr(movement, "type", {})), _paddText(textOr(movement, "detail", {})),
                              _paddText(moneyRaw(movement.value("amount", ordered_json())), false, true)}});
    }
    return table({.columnWidths = {1.5, 3.5, 1.5},
                  .lineWidth = 0.5,
                  .lineColor = colors::lines,
                  .headerRows = 1,
                  .headerFill = colors::headerFill},
                 std::move(tableRows));
}

}  // namespace

namespace closing_report {

// The business name, address and phone come from the design settings; copies of them in the map
// are not read here. The two columns share the width equally, with the business on the left and
// the report on the right.
BlockPtr a4Heading(const ClosingPreviewModel& design, const ClosingReportData& data, const QString& title,
                   bool gapAboveAddress) {
    const TextStyle secondary = TextStyle{}.sized(11).coloured(colors::secondary);
    std::vector<BlockPtr> left{text(design.businessName, TextStyle{}.sized(22).inBold())};
    if (!design.address.isEmpty()) {
        if (gapAboveAddress) left.push_back(space(4));
        left.push_back(text(design.address, secondary));
    }
    if (!design.phone.isEmpty()) left.push_back(text(QStringLiteral("Tel: ") + design.phone, secondary));
    std::vector<BlockPtr> right{
        text(title, TextStyle{}.sized(18).inBold().coloured(colors::accent).aligned(TextAlign::right))};
    // The number goes through anyTextOr, so one stored as a JSON number prints as written instead
    // of throwing.
    if (design.showClosingNumber)
        right.push_back(text(QStringLiteral("Reporte #") + anyTextOr(data, "closingNumber", QStringLiteral("---")),
                             TextStyle{}.sized(14).inBold().aligned(TextAlign::right)));
    right.push_back(text(QStringLiteral("Fecha: ") + anyTextOr(data, "date", QStringLiteral("--/--/----")),
                         TextStyle{}.sized(12).coloured(colors::secondary).aligned(TextAlign::right)));
    return row({RowItem::flex(1, column(std::move(left))), RowItem::flex(1, column(std::move(right)))});
}

void addA4InfoBox(std::vector<BlockPtr>& blocks, const QString& userLabel, const ClosingReportData& data) {
    blocks.push_back(infoBox({{userLabel, textOr(data, "userClose", QStringLiteral("Admin"))},
                              {QStringLiteral("APERTURA"), textOr(data, "openTime", QStringLiteral("--:--"))},
                              {QStringLiteral("CIERRE"), textOr(data, "closeTime", QStringLiteral("--:--"))}},
                             {.label = colors::secondary, .fill = colors::infoFill, .border = colors::lines}));
    // The spacing and rule after the box are added here, so a caller can start its next section
    // directly.
    blocks.push_back(space(7));
    blocks.push_back(rule(RuleStyle::solid(1, colors::lines, 16)));
    blocks.push_back(space(10));
}

// Appends the title, the body and the gap below as one unit, so a skipped section leaves no stray
// space behind.
void addA4Section(std::vector<BlockPtr>& blocks, const QString& title, BlockPtr body) {
    blocks.push_back(_buildSectionTitle(title, colors::accent));
    blocks.push_back(space(8));
    blocks.push_back(std::move(body));
    blocks.push_back(space(20));
}

void addTicketEnd(std::vector<BlockPtr>& blocks, const QString& label, const ClosingPreviewModel& design,
                  const ClosingReportData& data, const TicketStyles& styles) {
    const QString observations = anyTextOr(data, "observations", {});
    // The heading and its text appear together or not at all: the setting must be on and the text
    // not empty. The report end below is added in either case.
    if (design.showObservations && !observations.isEmpty()) {
        blocks.push_back(text(label, styles.bold));
        blocks.push_back(text(observations, styles.small.inOblique()));
        blocks.push_back(space(10));
    }
    addReportEnd(blocks);
}

}  // namespace closing_report

std::vector<BlockPtr> buildA4Layout(const ClosingPreviewModel& design, const ClosingReportData& data) {
    const QString title = textOr(data, "reportTitle", QStringLiteral("CIERRE DE CAJA"));
    const ordered_json* movements = listOf(data, "movementsList");
    // Called only for its check: a shiftsList of the wrong kind throws before any block is built,
    // and a missing one passes.
    listOf(data, "shiftsList");

    const double opening = amountAt(data, "openingAmount");
    const MovementTotals totals = a4MovementTotals(data);
    const double expected = expectedTotal(data);
    const std::vector<MethodRow> methods = methodRows(data);
    const double sales = salesFigure(data, totals);

    std::vector<BlockPtr> blocks{a4Heading(design, data, title, true), space(20)};
    addA4InfoBox(blocks, QStringLiteral("RESPONSABLE"), data);

    std::vector<std::pair<QString, QString>> summary{{QStringLiteral("Ventas Totales (Sistema)"), money(sales)},
                                                     {QStringLiteral("Monto de Apertura"), money(opening)}};
    // The setting can add a zero row but cannot hide money that moved: the row is left out only
    // when the total is not positive and the setting is off.
    if (totals.additions > 0 || design.showAdditions)
        summary.emplace_back(QStringLiteral("Ingresos de Caja (+)"), money(totals.additions));
    if (totals.withdrawals > 0 || design.showWithdrawals)
        summary.emplace_back(QStringLiteral("Retiros de Caja (-)"), money(totals.withdrawals));
    summary.emplace_back(QStringLiteral("Total Esperado"), money(expected));
    summary.emplace_back(QStringLiteral("Total Reportado (Caja)"), money(amountAt(data, "totalReported")));
    // Read from the map as stored, not worked out from the two rows above.
    summary.emplace_back(QStringLiteral("Diferencia"), money(amountAt(data, "difference")));
    addA4Section(blocks, QStringLiteral("RESUMEN GENERAL"), a4SummaryTable(summary, colors::lines));

    if (design.showPaymentMethodsDetail && !methods.empty())
        addA4Section(blocks, QStringLiteral("DETALLE POR MÉTODO DE PAGO"), a4MethodTable(methods));
    // The pointer is null when the map has no movement list, so it is tested before the list is
    // read.
    if (movements && !movements->empty())
        addA4Section(blocks, QStringLiteral("DETALLE DE MOVIMIENTOS DE CAJA"), a4MovementsTable(*movements));

    const QString observations = anyTextOr(data, "observations", {});
    if (!observations.isEmpty()) {
        blocks.push_back(
            text(QStringLiteral("Observaciones:"), TextStyle{}.sized(12).inBold().coloured(colors::accent)));
        blocks.push_back(space(5));
        blocks.push_back(
            box(text(observations, TextStyle{}.sized(11).inOblique()),
                {.borderColor = colors::lines, .borderWidth = 0.5, .radius = 4, .padding = Insets::all(10)}));
        blocks.push_back(space(20));
    }
    return blocks;
}

// Builds the receipt as a single column. All texts, lists and totals are read before the first
// block is made, so a value of the wrong kind in them throws early; the movement rows are checked
// later, as they are built.
BlockPtr buildTicketLayout(const ClosingPreviewModel& design, const ClosingReportData& data) {
    const TicketStyles s = ticketStyles(design.paperSize);
    const auto centred = [](const TextStyle& style) { return style.aligned(TextAlign::center); };
    const QString title = textOr(data, "reportTitle", QStringLiteral("REPORTE CAJA"));
    const QString date = textOr(data, "date", QStringLiteral("--/--/----"));
    const QString userClose = textOr(data, "userClose", QStringLiteral("admin"));
    const QString openTime = textOr(data, "openTime", QStringLiteral("--:--"));
    const QString closeTime = textOr(data, "closeTime", QStringLiteral("--:--"));
    QString number = anyTextOr(data, "closingNumber", {});
    // Covers an empty text as well as a missing number, since the fallback of anyTextOr applies
    // only to a missing or null value.
    if (number.isEmpty()) number = QStringLiteral("---");
    const ordered_json* movements = listOf(data, "movementsList");
    // Again called only for its check of the kind.
    listOf(data, "shiftsList");

    const double opening = amountAt(data, "openingAmount");
    const MovementTotals totals = rollMovementTotals(data);
    const double expected = expectedTotal(data);
    const double reported = amountAt(data, "totalReported");
    const std::vector<MethodRow> methods = methodRows(data);
    const double sales = salesFigure(data, totals);

    std::vector<BlockPtr> c{text(design.businessName, s.name)};
    if (!design.address.isEmpty()) c.push_back(text(design.address, centred(s.small)));
    if (!design.phone.isEmpty()) c.push_back(text(QStringLiteral("Tel: ") + design.phone, centred(s.small)));
    c.push_back(space(6));
    c.push_back(text(title, centred(s.title)));
    if (design.showClosingNumber) c.push_back(text(QStringLiteral("# ") + number, centred(s.bold)));
    c.push_back(text(QStringLiteral("Fecha: ") + date, centred(s.normal)));
    // Appends to c by reference, so it must not be called after c is moved into the column at the
    // end.
    const auto dashed = [&] {
        c.push_back(space(4));
        c.push_back(ticketDashedRule());
    };
    dashed();
    if (design.showUsers) c.push_back(_buildTicketRow(QStringLiteral("Cajero:"), userClose, s.normal));
    if (design.showOpenCloseTime) {
        c.push_back(_buildTicketRow(QStringLiteral("Inicio:"), openTime, s.normal));
        c.push_back(_buildTicketRow(QStringLiteral("Fin:"), closeTime, s.normal));
    }
    dashed();

    c.push_back(text(QStringLiteral("RESUMEN GENERAL"), s.bold));
    c.push_back(space(2));
    if (design.showTotalSales) c.push_back(_buildTicketRow(QStringLiteral("Ventas Totales:"), money(sales), s.normal));
    if (design.showOpeningAmount)
        c.push_back(_buildTicketRow(QStringLiteral("Fondo Apertura:"), money(opening), s.normal));
    // Both movement rows and the expected total print whatever the settings say; the rows around
    // them each follow their own switch.
    c.push_back(_buildTicketRow(QStringLiteral("Ingresos (+):"), money(totals.additions), s.normal));
    c.push_back(_buildTicketRow(QStringLiteral("Retiros (-):"), money(totals.withdrawals), s.normal));
    c.push_back(ticketSolidRule());
    c.push_back(_buildTicketRow(QStringLiteral("Total Esperado:"), money(expected), s.bold));
    if (design.showTotalReported)
        c.push_back(_buildTicketRow(QStringLiteral("Total Reportado:"), money(reported), s.normal));
    // Worked out from the two totals, not read from the map: 145.00 reported against 150.00
    // expected gives -5.00. It is therefore right for the figures on this receipt even when the
    // reported row is hidden.
    if (design.showDifference)
        c.push_back(_buildTicketRow(QStringLiteral("Diferencia:"), money(reported - expected), s.bold));
    dashed();

    if (design.showPaymentMethodsDetail && !methods.empty()) {
        c.push_back(text(QStringLiteral("MÉTODOS DE PAGO"), s.bold));
        c.push_back(space(2));
        const Insets cell{0, 1, 0, 1};
        std::vector<TableRow> rows{{{text(QStringLiteral("Método"), s.smallBold),
                                     text(QStringLiteral("Esp."), s.smallBold.aligned(TextAlign::right)),
                                     text(QStringLiteral("Rep."), s.smallBold.aligned(TextAlign::right))}}};
        // A method that does not match has its reported amount in bold, the receipt's only mark
        // for it.
        for (const MethodRow& method : methods)
            rows.push_back(
                {{padded(text(method.name, s.small), cell),
                  padded(text(method.expected, s.small.aligned(TextAlign::right)), cell),
                  padded(text(method.reported, s.small.inBold(method.hasDiff).aligned(TextAlign::right)), cell)}});
        c.push_back(table({.columnWidths = {2, 1.2, 1.2}, .headerRows = 1}, std::move(rows)));
        dashed();
    }

    if (movements && !movements->empty() && design.showMovementsDetail) {
        c.push_back(text(QStringLiteral("MOVIMIENTOS DE CAJA"), s.bold));
        c.push_back(space(2));
        const Insets gap{0, 0, 2, 2};
        // Starts with the heading and a one-cell spacer row. headerRows = 1 counts only the
        // heading, so the spacer must stay second, ahead of the movements.
        std::vector<TableRow> rows{
            {{text(QStringLiteral("Tipo"), s.smallBold), text(QStringLiteral("Detalle"), s.smallBold),
              text(QStringLiteral("Monto"), s.smallBold.aligned(TextAlign::right))}},
            {{space(2)}}};
        for (const ordered_json& movement : *movements) {
            // An entry that is not an object is replaced by an empty one, which prints blank texts
            // and a zero amount instead of throwing as in a4MovementsTable. The conditional yields
            // a temporary, and binding it to a const reference keeps it alive for this pass of the
            // loop.
            const ordered_json& entry = movement.is_object() ? movement : ordered_json::object();
            rows.push_back(
                {{padded(text(textOr(entry, "type", {}), s.small), gap),
                  padded(text(textOr(entry, "detail", {}), s.small), gap),
                  text(moneyRaw(entry.value("amount", ordered_json())), s.small.aligned(TextAlign::right))}});
        }
        c.push_back(table({.columnWidths = {1.3, 2.2, 1.5}, .headerRows = 1, .headerRule = true}, std::move(rows)));
        dashed();
    }

    addTicketEnd(c, QStringLiteral("OBSERVACIONES:"), design, data, s);
    return column(std::move(c));
}

pdf::PdfDocument buildClosingPreviewPdf(const ClosingPreviewModel& design,
                                        const std::optional<ClosingReportData>& data) {
    // Kept as a local copy because the shifts pointer below points into it until the layout is
    // chosen.
    const ClosingReportData map = data ? *data : sampleData();
    const QString paper = design.paperSize.trimmed().toLower();
    const ordered_json* shifts = listOf(map, "shiftsList");
    // An empty list counts as no shifts, which is what buildMap stores for a closure without
    // counted shifts.
    const bool withShifts = shifts && !shifts->empty();
    // The size was lowercased above, so "A4" matches too. It is tested before the roll widths, and
    // those are then not considered.
    if (paper.contains(QStringLiteral("a4")))
        return PdfDocument::a4(withShifts ? buildA4ShiftsLayout(design, map) : buildA4Layout(design, map),
                               Insets::all(40));
    // Matches by digits inside the text, 58 before 44: "58mm" gives the 58 roll, while an empty or
    // unknown size falls through to 80.
    const RollWidth width = paper.contains(QStringLiteral("58"))   ? RollWidth::mm58
                            : paper.contains(QStringLiteral("44")) ? RollWidth::mm44
                                                                   : RollWidth::mm80;
    const Insets margins = width == RollWidth::mm80 ? Insets::symmetric(mm(6.5), mm(2)) : Insets::all(mm(2));
    return PdfDocument::roll(width, withShifts ? buildTicketShiftsLayout(design, map) : buildTicketLayout(design, map),
                             margins);
}

// The parameters are taken by value and live in the coroutine frame, so the task does not depend
// on the caller's objects; references could dangle if it were awaited later. The body never
// suspends, and an error from the builder reaches whoever awaits the task.
QCoro::Task<pdf::PdfDocument> generateClosingPreviewPdf(ClosingPreviewModel design,
                                                        std::optional<ClosingReportData> data) {
    co_return buildClosingPreviewPdf(design, data);
}
