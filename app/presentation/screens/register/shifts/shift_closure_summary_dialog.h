#pragma once
// The last question before a shift is closed: balanced, surplus or shortage
// (or only "¿Deseas cerrar el turno?" when the result is hidden), with the
// amount unless it is hidden; a tap on the hidden box asks for the
// administrator and reveals it.

#include "presentation/screens/register/closing/closing_visibility.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

class ShiftClosureSummaryDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 440;
    using Unlock = std::function<QCoro::Task<bool>()>;
    // The viewer's visibility for a given revealed state.
    using Visibility = std::function<ClosingVisibility(bool revealed)>;

    ShiftClosureSummaryDialog(double difference, bool unlocked, Unlock unlock, Visibility visibility,
                              QWidget* parent = nullptr);

    // True on "Confirmar Cierre", false on "Revisar". A tap outside does not
    // close it.
    static QCoro::Task<bool> show(QWidget* context, RegisterScreenDeps deps, double difference, bool unlocked,
                                  Unlock unlock);

    bool revealed() const { return _revealed; }

private:
    void refresh();
    QCoro::Task<void> requestUnlock();

    double _difference;
    bool _revealed;
    Unlock _unlock;
    Visibility _visibility;
    QLabel* _icon;
    QLabel* _title;
    QLabel* _text;
    QPushButton* _hiddenBox;
    QLabel* _amount;
};
