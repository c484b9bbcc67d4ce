#pragma once
// One work shift inside a closing's data map, the same for a closing and for
// its reprint: who, when, the counted lines and the money moved in the shift.

#include "domain/models/cash_movement_model.h"
#include "domain/models/work_shift_detail_model.h"
#include "domain/models/work_shift_model.h"

#include <QString>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

struct ClosingShift {
    WorkShiftModel shift{};
    std::vector<WorkShiftDetailModel> details{};  // in table order
    double sales = 0.0;                           // the shift's payments
    QString user{};                               // the cashier's name, or "Cajero #" and the id
};

// Whether a closure was closed with work shifts: one of its shifts has a
// count. The shift opened with the register while shifts are off has none,
// so the closing, its reprint and today's settings all agree.
bool closedWithShifts(const std::vector<ClosingShift>& shifts);
// The cashier of the closure's first shift, the one opened with the
// register; empty when the closure has none.
QString openingUser(const std::vector<ClosingShift>& shifts);

// The movement's line text: its trimmed description or "Movimiento", marked
// "GASTO PERSONAL - " when it was one.
QString closingMovementDetail(const CashMovementModel& movement);

// The shift's entry; `amount` writes each figure as the caller's map does.
// Inside a shift every movement counts, with or without a method, and
// whatever is not money in counts as taken out (summed in cents).
nlohmann::ordered_json closingShiftEntry(const ClosingShift& entry, const std::vector<CashMovementModel>& movements,
                                         const std::function<std::string(double)>& amount);
