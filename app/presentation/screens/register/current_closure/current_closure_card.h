#pragma once
// The register card: the whole register ("Cierre Global") or, with shifts on,
// the user's own shift; the expected amounts per method, the money added and
// taken out, and a total, hidden from sellers as the settings say; and the
// buttons that close the shift or the register and add or take out money.

#include "domain/models/cash_movement_model.h"
#include "domain/models/fiscal_closure_model.h"
#include "domain/models/method_amounts.h"
#include "presentation/screens/register/current_closure/closure_card_rules.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QFrame>
#include <vector>

class AsyncStateView;
class ProviderRef;
class QPushButton;
class QVBoxLayout;

class CurrentClosureCard : public QFrame {
    Q_OBJECT
public:
    CurrentClosureCard(const RegisterScreenDeps& deps, FiscalClosureModel closure,
                       std::vector<CashMovementModel> movements, QWidget* parent = nullptr);
    ~CurrentClosureCard() override;

    void setClosure(FiscalClosureModel closure, std::vector<CashMovementModel> movements);
    const ClosureCardView& view() const { return _view; }

private:
    void _showAccessDenied(const QString& action);
    void rebuild();
    QCoro::Task<void> closeShiftPressed(WorkShiftModel shift);
    QCoro::Task<void> closeBoxPressed(qint64 closureId, bool shiftsOn, std::optional<WorkShiftModel> shift);
    QWidget* buildHeader(const FiscalClosureModel& shown, const std::optional<WorkShiftModel>& shift, bool compact);
    QWidget* buildButtons(const FiscalClosureModel& shown, const std::optional<WorkShiftModel>& shift);
    QWidget* buildShiftBody(const WorkShiftModel& shift, bool compact);
    QWidget* buildGlobalBody(bool compact);
    QWidget* buildMovementsRow(std::pair<double, double> totals, bool compact, QWidget* parent);
    QWidget* buildGrid(const MethodAmounts& amounts, bool compact, QWidget* parent);
    QWidget* buildFooter(qint64 closureId, bool compact);

    RegisterScreenDeps _deps;
    ProviderRef* _ref;
    FiscalClosureModel _closure;
    std::vector<CashMovementModel> _movements;
    ClosureCardView _view;
    QVBoxLayout* _column;
    AsyncStateView* _state;
    QWidget* _content = nullptr;  // the data face, built anew on each change
};
