/*
 * Turns the open closure, its invoices and its cash movements into one list of rows sorted by
 * date, then filters them, describes their look and converts them back for a reprint. The row's
 * type text drives all later steps: the filter, the title, the sign and the tone are chosen by
 * comparing it. Rows carry amounts without a movement's sign, so direction has to come from the
 * type or from the stored movement kept in the row.
 */
#include "presentation/screens/register/closure_movements/closure_movement_rows.h"

#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"

#include <algorithm>
#include <cmath>

namespace {

ClosureMovementRow movementRow(const CashMovementModel& movement) {
    ClosureMovementRow row;
    // Only the exact text "add" becomes "ingreso"; every other stored type is listed as "retiro".
    row.type = movement.type == QLatin1String("add") ? QStringLiteral("ingreso") : QStringLiteral("retiro");
    row.date = movement.date;
    // A stored -20 is listed as 20; movementItemLook puts the sign back from the type, and the
    // copy in row.movement keeps the original.
    row.amount = std::fabs(movement.amount);
    row.description = movement.description.value_or(QStringLiteral("Movimiento manual"));
    row.closureId = movement.closureId;
    row.methodName = movement.methodName;
    row.id = movement.id;
    row.personalExpense = movement.isPersonalExpense;
    row.movement = movement;
    return row;
}

bool inShift(const std::optional<qint64>& shiftId, const ClosureMovementInputs& inputs) {
    // Outside shift mode everything passes. In shift mode an entry without a shift id is left out,
    // since an empty optional never equals an id. The order of the test matters: currentShift is
    // read only once isShiftMode() has confirmed it.
    return !inputs.isShiftMode() || shiftId == inputs.currentShift->id;
}

}  // namespace

std::vector<ClosureMovementRow> buildClosureMovementRows(const ClosureMovementInputs& inputs) {
    std::vector<ClosureMovementRow> rows;
    if (!inputs.openClosure) return rows;
    const qint64 closureId = inputs.openClosure->id;
    ClosureMovementRow opening;
    opening.type = QStringLiteral("apertura");
    opening.closureId = closureId;
    // The opening follows the scope of the list: the shift's own start and amount in shift mode,
    // the closure's otherwise. It is added even if there are no sales or movements.
    if (inputs.isShiftMode()) {
        opening.date = inputs.currentShift->startTime;
        opening.amount = inputs.currentShift->openingAmount;
    } else {
        opening.date = inputs.openClosure->startDateTime;
        opening.amount = inputs.openClosure->openingAmount;
    }
    rows.push_back(opening);
    if (inputs.invoices)
        for (const InvoiceModel& invoice : *inputs.invoices) {
            // Invoices of other closures may be in the list handed in, so both the closure and the
            // shift have to match.
            if (invoice.fiscalCloseId != closureId || !inShift(invoice.workShiftId, inputs)) continue;
            ClosureMovementRow sale;
            sale.type = QStringLiteral("venta");
            sale.date = invoice.date;
            sale.amount = invoice.total;
            sale.closureId = closureId;
            sale.id = invoice.id;
            rows.push_back(sale);
        }
    if (inputs.movements)
        for (const CashMovementModel& movement : *inputs.movements)
            if (movement.closureId == closureId && inShift(movement.workShiftId, inputs))
                rows.push_back(movementRow(movement));
    // Stable, so entries with the same date keep the order they were added in: opening, then
    // sales, then movements. A sale dated exactly at the opening is listed below it. The opening
    // is not pinned; its date alone decides its place.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ClosureMovementRow& a, const ClosureMovementRow& b) { return a.date > b.date; });
    return rows;
}

std::vector<ClosureMovementRow> filterClosureMovementRows(const std::vector<ClosureMovementRow>& rows,
                                                          const QString& filter) {
    if (filter == QLatin1String("Todos")) return rows;
    std::vector<ClosureMovementRow> shown;
    for (const ClosureMovementRow& row : rows) {
        // A filter text outside the four known ones matches no branch and gives an empty list. The
        // texts are compared exactly, including case.
        const bool keep = (filter == QLatin1String("Ventas") && row.type == QLatin1String("venta")) ||
                          (filter == QLatin1String("Ingresos") &&
                           (row.type == QLatin1String("ingreso") || row.type == QLatin1String("apertura"))) ||
                          (filter == QLatin1String("Retiros") && row.type == QLatin1String("retiro"));
        if (keep) shown.push_back(row);
    }
    return shown;
}

CashMovementModel reprintMovementOf(const ClosureMovementRow& row) {
    CashMovementModel model;
    // Rows made by movementRow carry the stored movement. For a row without one the sign is
    // rebuilt from the type: an "ingreso" of 20 becomes 20 with "add", a "retiro" of 20 becomes
    // -20 with "withdraw".
    if (row.movement) {
        model = *row.movement;
    } else {
        model.id = row.id;
        model.closureId = row.closureId;
        model.methodName = row.methodName;
        model.amount = row.type == QLatin1String("ingreso") ? row.amount : -row.amount;
        model.type = row.type == QLatin1String("ingreso") ? QStringLiteral("add") : QStringLiteral("withdraw");
        model.description = row.description;
        model.date = row.date;
    }
    // Set after both branches, so the row's flag wins over the one in the stored copy.
    model.isPersonalExpense = row.personalExpense;
    return model;
}

MovementItemLook movementItemLook(const ClosureMovementRow& row, MovementItemVariant variant, const QString& symbol) {
    const QString& type = row.type;
    MovementItemLook look;
    if (variant == MovementItemVariant::panel) {
        QString sign = QStringLiteral("+ ") + symbol;
        if (type == QLatin1String("apertura")) {
            // Assigning the whole struct resets amountTone and amountText to their defaults, so
            // they are filled in only after the branches.
            look = {QStringLiteral("Apertura de Caja"), QStringLiteral("door_front"), MovementTone::primary};
        } else if (type == QLatin1String("venta")) {
            look = {QStringLiteral("Venta"), QStringLiteral("receipt"), MovementTone::success};
        } else if (type == QLatin1String("ingreso")) {
            look = {QStringLiteral("Ingreso de Dinero"), QStringLiteral("add_circle"), MovementTone::success};
        } else if (type == QLatin1String("retiro")) {
            look = {QStringLiteral("Retiro de Dinero"), QStringLiteral("remove_circle"), MovementTone::error};
            sign = QStringLiteral("- ") + symbol;
        } else {
            look = {QStringLiteral("Movimiento"), QStringLiteral("info"), MovementTone::muted};
        }
        // In the panel everything but a withdrawal is shown as money in, the opening and unknown
        // types included.
        look.amountTone = type == QLatin1String("retiro") ? MovementTone::error : MovementTone::success;
        look.amountText = FormatHelper::plainAmount(row.amount, sign);
        return look;
    }
    QString sign;
    if (type == QLatin1String("apertura")) {
        look = {QStringLiteral("Apertura de caja"), QStringLiteral("lock_open"), MovementTone::muted};
    } else if (type == QLatin1String("venta")) {
        look = {QStringLiteral("Venta registrada"), QStringLiteral("point_of_sale"), MovementTone::success};
        sign = QStringLiteral("+");
    } else if (type == QLatin1String("ingreso")) {
        look = {QStringLiteral("Ingreso de dinero"), QStringLiteral("add_circle"), MovementTone::success};
        sign = QStringLiteral("+");
    } else if (type == QLatin1String("retiro")) {
        look = {QStringLiteral("Retiro de dinero"), QStringLiteral("remove_circle"), MovementTone::error};
        sign = QStringLiteral("-");
    } else {
        look = {QStringLiteral("Movimiento"), QStringLiteral("swap_horiz"), MovementTone::muted};
    }
    // In the dialog the amount takes the icon's tone, so an opening is muted here but success in
    // the panel.
    look.amountTone = look.iconTone;
    // With "$" as symbol a sale starts with "+$" here and "+ $" in the panel; an opening has no
    // sign here, just the symbol.
    look.amountText = FormatHelper::plainAmount(row.amount, sign + symbol);
    return look;
}

QString closureMovementDateText(const QDateTime& moment) {
    return LocaleFormat::date(moment, DatePatterns::kDayDashTime12);
}
