/*
 * Builds the per-shift part of a cash closing's data map, along with a few short texts drawn from
 * its shifts and movements. closingShiftEntry takes one shift and a list of movements, keeps those
 * whose work shift id matches, and writes each figure through the caller's amount function. The
 * functions hold no state, so they can be called in any order.
 */
#include "presentation/screens/settings/printing/helpers/closing_print/closing_shift_entry.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

std::string s(const QString& text) { return text.toStdString(); }
std::string at(const QDateTime& moment) { return s(LocaleFormat::date(moment, DatePatterns::kTime12Unpadded)); }

}  // namespace

bool closedWithShifts(const std::vector<ClosingShift>& shifts) {
    return std::any_of(shifts.begin(), shifts.end(), [](const ClosingShift& entry) { return !entry.details.empty(); });
}

QString openingUser(const std::vector<ClosingShift>& shifts) {
    // Equal start times are settled by the lower id, so the result does not depend on the order of
    // the list.
    const auto first = std::min_element(shifts.begin(), shifts.end(), [](const ClosingShift& a, const ClosingShift& b) {
        return a.shift.startTime < b.shift.startTime ||
               (a.shift.startTime == b.shift.startTime && a.shift.id < b.shift.id);
    });
    return first == shifts.end() ? QString() : first->user;
}

QString closingMovementDetail(const CashMovementModel& movement) {
    const QString trimmed = movement.description.value_or(QString()).trimmed();
    const QString text = trimmed.isEmpty() ? QStringLiteral("Movimiento") : trimmed;
    return movement.isPersonalExpense ? QStringLiteral("GASTO PERSONAL - ") + text : text;
}

ordered_json closingShiftEntry(const ClosingShift& entry, const std::vector<CashMovementModel>& movements,
                               const std::function<std::string(double)>& amount) {
    const WorkShiftModel& shift = entry.shift;
    qint64 additions = 0;
    qint64 withdrawals = 0;
    for (const CashMovementModel& movement : movements) {
        if (movement.workShiftId != shift.id) continue;
        const QString type = movement.type.toLower();
        // The sign is dropped here and the type alone picks the side: withdrawals stored as -20.00
        // and as 20.00 both add 2000 cents.
        const qint64 size = Money::toCents(std::abs(movement.amount));
        // A match on part of the lowercased type, so "Ingreso extra" counts as money in.
        if (type.contains(QLatin1String("add")) || type.contains(QLatin1String("ingreso")))
            additions += size;
        else
            withdrawals += size;
    }
    ordered_json details = ordered_json::array();
    for (const WorkShiftDetailModel& line : entry.details)
        details.push_back({{"method", s(line.paymentMethod)},
                           {"expected", amount(line.expectedAmount)},
                           {"reported", amount(line.countedAmount)},
                           {"diff", amount(line.difference)}});
    // An ordered_json keeps its keys in the order they are first assigned, so moving these lines
    // changes the order in the stored map.
    ordered_json map = ordered_json::object();
    map["id"] = std::to_string(shift.id);
    map["user"] = s(entry.user);
    map["start"] = at(shift.startTime);
    // A shift that has not ended yet has no end time and shows dashes.
    map["end"] = shift.endTime ? at(*shift.endTime) : std::string("--:--");
    map["sales"] = amount(entry.sales);
    map["diff"] = amount(shift.difference);
    map["details"] = std::move(details);
    map["observations"] = s(shift.observations.value_or(QString()));
    map["openingAmount"] = amount(shift.openingAmount);
    map["additions"] = amount(double(additions) / 100.0);
    map["withdrawals"] = amount(double(withdrawals) / 100.0);
    return map;
}
