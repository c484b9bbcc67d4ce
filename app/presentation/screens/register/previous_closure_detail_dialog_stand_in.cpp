/*
 * Answers a request for an earlier closure's detail with an info toast: for id 12, "Cierre #12: "
 * followed by kMessage.
 */
#include "presentation/screens/register/previous_closure_detail_dialog_stand_in.h"

#include "presentation/overlays/toast.h"

void showPreviousClosureDetailDialog(QWidget* context, AppContext&, const FiscalClosureModel& closure) {
    Toast::showMessage(context,
                       QStringLiteral("Cierre #%1: %2")
                           .arg(closure.id)
                           .arg(QString::fromUtf8(PreviousClosureDetailDialogStandIn::kMessage)),
                       ToastKind::info);
}
