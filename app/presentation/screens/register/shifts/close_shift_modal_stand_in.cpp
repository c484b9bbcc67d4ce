// CloseShiftModalStandIn: the shift count is not built yet; its callers get a
// notice, and the shift stays open.
#include "presentation/screens/register/shifts/close_shift_modal.h"

#include "presentation/overlays/toast.h"

QCoro::Task<bool> showCloseShiftModal(QWidget* context, AppContext&, WorkShiftModel) {
    Toast::showMessage(context, QStringLiteral("El cierre de turno no está disponible todavía"), ToastKind::info);
    co_return false;
}
