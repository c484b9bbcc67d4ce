#pragma once
// At login, a closing whose close was stored but whose steps after it were
// cut off (the program was closed or killed meanwhile): the user is told
// which closing it was and offered its report, with the e-mail and the
// backup that are on. Each owed step then runs once; refused, none does.

#include "presentation/screens/register/register_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QString>

class QWidget;
struct ClosingAfterSteps;

// "El cierre de caja #12 quedó guardado, pero se interrumpió antes de …"
QString interruptedStepsMessage(const ClosingAfterSteps& owed);

// Returns once the offer was answered and what it started has ended; at once
// when nothing is owed. A record of a closure that is not closed (the close
// itself never happened) is dropped.
QCoro::Task<void> offerInterruptedClosingSteps(QWidget* context, RegisterScreenDeps deps);
