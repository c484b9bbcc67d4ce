/*
 * Pure functions over the closure, shift and movement models: they read no repository and keep no
 * state, and users come in through the lookup argument. Amounts are compared through Money, so
 * both tone functions and the row filter judge a difference the same way.
 */
#include "presentation/screens/register/closure_history/previous_closure_rules.h"

#include "core/format/money.h"

#include <cmath>

namespace PreviousClosureRules {

bool isRowShown(const FiscalClosureDetailModel& row) {
    // The absolute value lets a negative amount count: an expected -5.00 with nothing counted is
    // shown.
    return Money::compare(std::abs(row.expectedAmount), 0.01) > 0 ||
           Money::compare(std::abs(row.countedAmount), 0.01) > 0;
}

Totals totals(const std::vector<FiscalClosureDetailModel>& rows) {
    Totals sum;
    for (const FiscalClosureDetailModel& row : rows) {
        sum.expected += row.expectedAmount;
        sum.counted += row.countedAmount;
        sum.difference += row.difference;
    }
    // Rounded once, after adding up, so binary residue goes: 0.1 + 0.2 ends as 0.3.
    return {Money::roundToCents(sum.expected), Money::roundToCents(sum.counted), Money::roundToCents(sum.difference)};
}

QString observation(const std::vector<FiscalClosureDetailModel>& rows) {
    if (rows.empty()) return {};
    return rows.front().note.value_or(QString());
}

QString cashierName(qint64 userId, const UserLookup& users) {
    // Calling an empty std::function would throw, so without a lookup user 7 becomes "Cajero #7".
    if (users)
        if (std::optional<QString> name = users(userId)) return *name;
    return QStringLiteral("Cajero #") + QString::number(userId);
}

QString cashierLabel(const std::vector<WorkShiftModel>& shifts, const UserLookup& users) {
    if (shifts.empty()) return QStringLiteral("Sin turnos registrados");
    if (shifts.size() == 1) return cashierName(shifts.front().userId, users);
    return QStringLiteral("Varios (%1 turnos)").arg(shifts.size());
}

bool isAddition(const QString& type) {
    // Whatever matches neither word, an empty type included, is titled "Retiro" by movementTitle.
    const QString lower = type.toLower();
    return lower.contains(QStringLiteral("add")) || lower.contains(QStringLiteral("ingreso"));
}

QString movementTitle(const CashMovementModel& movement) {
    const QString label = isAddition(movement.type) ? QStringLiteral("Ingreso") : QStringLiteral("Retiro");
    if (movement.methodName.isEmpty()) return label;
    return label + QStringLiteral(" · ") + movement.methodName;
}

Tone rowDifferenceTone(double difference) {
    const int sign = Money::compare(difference, 0.0);
    return sign > 0 ? Tone::success : sign < 0 ? Tone::error : Tone::normal;
}

Tone shiftDifferenceTone(double difference) {
    // Unlike the row tone, a surplus of 5 is a warning here and an exact 0 is a success.
    const int sign = Money::compare(difference, 0.0);
    return sign > 0 ? Tone::warning : sign < 0 ? Tone::error : Tone::success;
}

}  // namespace PreviousClosureRules
