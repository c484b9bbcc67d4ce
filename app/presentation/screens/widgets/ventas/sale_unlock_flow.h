#pragma once
// Selling without "ventas.crear": the administrator's password unlocks it
// for the logged-in user until the sales screen is left or the user changes
// (see SalePermission). The sales screen calls it where the seller asks to
// sell and calls SaleUnlockNotifier::endVisit when it is entered and left.

#include <qcoro/qcorotask.h>

struct VentasScreenDeps;
class QWidget;

// True when selling is allowed now: at once with the right, else after the
// password was accepted while `context` is still shown.
QCoro::Task<bool> requestSaleUnlock(QWidget* context, VentasScreenDeps deps);
