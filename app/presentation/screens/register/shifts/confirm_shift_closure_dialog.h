#pragma once
// Asked by the register card before a cashier's shift count: the register
// itself stays open for the next cashier.

#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <chrono>

class BusyIndicator;
class QPushButton;
class Timers;

class ConfirmShiftClosureDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 440;
    static constexpr std::chrono::milliseconds kContinuePause{200};

    explicit ConfirmShiftClosureDialog(Timers& timers, QWidget* parent = nullptr);

    // True on "Continuar", false on "Cancelar" (or without a dialog host).
    static QCoro::Task<bool> show(QWidget* context, Timers& timers);

    bool isBusy() const { return _busy; }
    QSize sizeHint() const override { return {kMaxWidth, heightForWidth(kMaxWidth)}; }

private:
    QCoro::Task<void> proceed();

    Timers& _timers;
    QPushButton* _cancel;
    QPushButton* _continue;
    BusyIndicator* _spinner;
    bool _busy = false;
};
