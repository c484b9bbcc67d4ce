// AddWithdrawByMethodModalStandIn: the cash movement dialog is not built yet;
// its callers get a notice instead.
#include "presentation/screens/register/cash_movements/add_withdraw_by_method_modal.h"

#include "presentation/overlays/toast.h"

QCoro::Task<void> showAddWithdrawByMethodModal(QWidget* context, AppContext&, int, QString) {
    Toast::showMessage(context, "Movimientos de caja no disponibles todavía", ToastKind::info);
    co_return;
}
