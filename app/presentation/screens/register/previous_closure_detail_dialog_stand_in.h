#pragma once
// Stands in for the detail dialog of an earlier closure until the closure
// history comes: it only says that the detail cannot be shown yet.

#include "domain/models/fiscal_closure_model.h"

class AppContext;
class QWidget;

namespace PreviousClosureDetailDialogStandIn {
inline constexpr const char* kMessage = "El detalle de cierres anteriores aún no está disponible.";
}

void showPreviousClosureDetailDialog(QWidget* context, AppContext& providers, const FiscalClosureModel& closure);
