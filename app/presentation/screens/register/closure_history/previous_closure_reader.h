#pragma once
// What a past closure's detail reads besides its result rows: the cashier
// label and the closure's shifts, each with its cashier, its count and its
// own cash movements.

#include "domain/models/cash_movement_model.h"
#include "domain/models/work_shift_detail_model.h"
#include "domain/models/work_shift_model.h"
#include "presentation/screens/register/closure_history/previous_closure_rules.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QString>
#include <vector>

struct ShiftWithDetails {
    WorkShiftModel shift{};
    QString cashier{};
    std::vector<WorkShiftDetailModel> details{};
    std::vector<CashMovementModel> movements{};  // as received: newest first
};

namespace PreviousClosureReader {

// The users `repository` holds.
PreviousClosureRules::UserLookup users(UserRepository& repository);

// "Sin turnos registrados" also when the shifts cannot be read.
QString cashierLabel(const RegisterScreenDeps& deps, qint64 closureId);

// Newest start first; each user looked up once. A failed read of the shifts,
// their counts or the closure's movements reaches the caller.
std::vector<ShiftWithDetails> shiftsWithDetails(const RegisterScreenDeps& deps, qint64 closureId);

}  // namespace PreviousClosureReader
