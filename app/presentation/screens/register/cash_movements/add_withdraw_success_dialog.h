#pragma once
// Shown after a cash movement was stored: the mode's icon and title, the
// amount of the last movement as stored ("$-500.00" for a withdrawal), and
// the offer to print its voucher. Only the last movement of a save is shown
// and printed.

#include "domain/models/cash_movement_model.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <optional>

class AppContext;
class AppButton;
class BusyIndicator;

class AddWithdrawSuccessDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 340;

    AddWithdrawSuccessDialog(AppContext& providers, bool isAdd, std::optional<CashMovementModel> movement,
                             QWidget* parent = nullptr);

    // True after "IMPRIMIR", false after "Cerrar".
    static QCoro::Task<bool> show(QWidget* context, AppContext& providers, bool isAdd,
                                  std::optional<CashMovementModel> movement);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> print();
    void finish(bool printed);

    AppContext& _providers;
    std::optional<CashMovementModel> _movement;
    AppButton* _close;
    AppButton* _print;
    BusyIndicator* _printing;
    bool _busy = false;
};
