#pragma once
// The "REPORTE DE TURNO" printed after a shift was closed: the closing
// report's data map for one shift, printed on the closing report's printer,
// paper and design when its automatic printing is on. Not stored, mailed or
// uploaded.

#include "domain/models/cash_movement_model.h"
#include "domain/models/work_shift_detail_model.h"
#include "domain/models/work_shift_model.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <vector>

class QWidget;

struct ShiftReportSource {
    WorkShiftModel shift{};
    std::vector<WorkShiftDetailModel> details{};  // stored order
    QString user{};                               // the owner's name, "Desconocido" when gone
    std::vector<CashMovementModel> movements{};   // of the closure, newest first; others' shifts left out
    QDateTime now{};                              // the date of a shift without an end time
};

namespace shift_report {
inline constexpr const char* kTitle = "REPORTE DE TURNO";
ClosingReportData data(const ShiftReportSource& source);
}  // namespace shift_report

class WorkShiftPrinterService {
public:
    // Gathers the shift, its count rows, owner, the closing settings and the
    // closure's movements, and starts printing when `autoPrint` is on: with
    // the closing printer's messages while `context` is shown, else straight
    // to the configured PDF printer. Ends once printing has started; never
    // throws: failures are logged and shown as "Error al imprimir: …".
    static QCoro::Task<void> printShiftReport(QWidget* context, RegisterScreenDeps deps, qint64 shiftId,
                                              PrintOutputs outputs = PrintOutputs::ofRun());
};
