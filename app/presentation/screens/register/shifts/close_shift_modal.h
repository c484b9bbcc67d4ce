#pragma once
// Counts and closes one work shift. Opened by the register card and by the
// login when a closing is pending behind an open shift.

#include "domain/models/work_shift_model.h"

#include <qcoro/qcorotask.h>

class AppContext;
class QWidget;

// True when the shift was closed; false when it was not (cancelled, failed).
QCoro::Task<bool> showCloseShiftModal(QWidget* context, AppContext& providers, WorkShiftModel shift);
