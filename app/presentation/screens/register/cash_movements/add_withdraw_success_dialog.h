#pragma once
// Shown after cash movements were stored: the mode's icon and title, the
// total of the save as stored ("₡-500.00" for a withdrawal), and the offer
// to print the vouchers, one per movement.

#include "domain/models/cash_movement_model.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <vector>

class AppButton;
class BusyIndicator;

class AddWithdrawSuccessDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 340;

    AddWithdrawSuccessDialog(const RegisterScreenDeps& deps, bool isAdd, std::vector<CashMovementModel> movements,
                             QWidget* parent = nullptr);

    // True after "IMPRIMIR", false after "Cerrar".
    static QCoro::Task<bool> show(QWidget* context, RegisterScreenDeps deps, bool isAdd,
                                  std::vector<CashMovementModel> movements);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> print();
    void finish(bool printed);

    RegisterScreenDeps _deps;
    std::vector<CashMovementModel> _movements;
    AppButton* _close;
    AppButton* _print;
    BusyIndicator* _printing;
    bool _busy = false;
};
