#pragma once
// Puts money into the open register ("add") or takes it out ("withdraw"),
// split over payment methods. Opened by the closure card, the closing count
// and the shift count, always for the open closure.

#include <qcoro/qcorotask.h>
#include <QString>

class AppContext;
class QWidget;

// Any type but "add" is a withdrawal; the text is stored as the movement's
// type. Ends when the dialog has closed; after a save the register state has
// been refreshed.
QCoro::Task<void> showAddWithdrawByMethodModal(QWidget* context, AppContext& providers, int closureId, QString type);
