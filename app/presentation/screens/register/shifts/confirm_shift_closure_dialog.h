#pragma once
// Asked by the register card before a cashier's shift count: the register
// itself stays open for the next cashier.

#include "presentation/widgets/common/busy_confirm_dialog.h"

#include <qcoro/qcorotask.h>
#include <chrono>

class Timers;

class ConfirmShiftClosureDialog : public BusyConfirmDialog {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 440;
    static constexpr std::chrono::milliseconds kContinuePause{200};

    explicit ConfirmShiftClosureDialog(Timers& timers, QWidget* parent = nullptr);

    // True on "Continuar", false on "Cancelar" (or without a dialog host).
    static QCoro::Task<bool> show(QWidget* context, Timers& timers);
};
