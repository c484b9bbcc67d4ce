#pragma once
// The report map of a past closure, rebuilt from what the database keeps of
// it, in the shape the closing stores ("REIMPRESIÓN CAJA").

#include "domain/models/cash_movement_model.h"
#include "domain/models/closing_preview_model.h"
#include "domain/models/fiscal_closure_detail_model.h"
#include "domain/models/fiscal_closure_model.h"
#include "domain/models/work_shift_detail_model.h"
#include "domain/models/work_shift_model.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closing_shift_entry.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"

#include <QDateTime>
#include <vector>

using ReprintShift = ClosingShift;

struct ClosureReprintSource {
    FiscalClosureModel closure{};
    std::vector<FiscalClosureDetailModel> results{};  // ascending line id
    std::vector<CashMovementModel> movements{};       // newest first
    ClosingPreviewModel settings{};
    double sales = 0.0;                  // the closure's payments
    std::vector<ReprintShift> shifts{};  // every shift of the closure, newest start first
    QDateTime now{};                     // the end of a closure that has none
};

namespace closure_reprint {

inline constexpr const char* kTitle = "REIMPRESIÓN CAJA";

// Two decimals, a point, no grouping: as the closing stores amounts.
QString decimalText(double amount);
// "Ingreso" for "add" and "ingreso", "Retiro" for "withdraw", "retiro" and
// "gasto", empty for any other type.
QString movementKind(const QString& type);

ClosingReportData buildMap(const ClosureReprintSource& source);

}  // namespace closure_reprint
