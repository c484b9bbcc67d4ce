#pragma once
// The rules of a past closure's detail: which result rows are shown and what
// the totals count, the cashier's label, the observation, whether a cash
// movement put money in, and the colour a difference is shown in.

#include "domain/models/cash_movement_model.h"
#include "domain/models/fiscal_closure_detail_model.h"
#include "domain/models/work_shift_model.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace PreviousClosureRules {

// A user's name by id, none when there is no such user.
using UserLookup = std::function<std::optional<QString>(qint64)>;

// Shown when its expected or counted amount is more than a cent away from 0.
bool isRowShown(const FiscalClosureDetailModel& row);

struct Totals {
    double expected = 0.0;
    double counted = 0.0;
    double difference = 0.0;
};
// Over every row, the hidden ones too.
Totals totals(const std::vector<FiscalClosureDetailModel>& rows);

// The first row's note; empty without rows or note.
QString observation(const std::vector<FiscalClosureDetailModel>& rows);

// The user's name, or "Cajero #" and the id when there is no such user.
QString cashierName(qint64 userId, const UserLookup& users);
// No shift: "Sin turnos registrados"; one: its cashier; more: "Varios (N turnos)".
QString cashierLabel(const std::vector<WorkShiftModel>& shifts, const UserLookup& users);

// A type holding "add" or "ingreso" in any case put money in.
bool isAddition(const QString& type);
// "Ingreso · Efectivo", or the label alone without a method name.
QString movementTitle(const CashMovementModel& movement);

enum class Tone { normal, success, warning, error };
// In the per-method tables: above 0 success, below 0 error, 0 normal.
Tone rowDifferenceTone(double difference);
// A shift's own difference: 0 success ("OK"), above 0 warning, below 0 error.
Tone shiftDifferenceTone(double difference);

}  // namespace PreviousClosureRules
