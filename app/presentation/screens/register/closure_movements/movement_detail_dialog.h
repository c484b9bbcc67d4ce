#pragma once
// The detail of a listed cash movement: kind, amount, date, description, the
// personal-expense editor (withdrawals, panel only) and "Reimprimir
// Comprobante", which closes the dialog with the answer "reprint".

#include "presentation/screens/register/closure_movements/closure_movement_rows.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <functional>

class MovementDetailDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 420;
    static constexpr const char* kReprint = "reprint";

    MovementDetailDialog(const RegisterScreenDeps& deps, ClosureMovementRow row, bool withEditor,
                         std::function<void(bool)> onPersonalExpenseStored = {}, QWidget* parent = nullptr);

    // True when the user asked for the reprint.
    static QCoro::Task<bool> show(QWidget* context, RegisterScreenDeps deps, ClosureMovementRow row, bool withEditor,
                                  std::function<void(bool)> onPersonalExpenseStored = {});
};
