#pragma once
// One employee's movements period by period, for every closed payroll
// period: a sidebar of periods and, for the chosen one, its movements and
// the net pay that came of them. Read only.

#include "domain/models/employee_model.h"
#include "domain/models/employee_period_history.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <memory>

class AsyncStateView;
class PastEmployeePeriodsNotifier;
class ProviderRef;
class QVBoxLayout;

// Sized after the window of `context`; ends when the modal has closed.
QCoro::Task<void> showPastPeriodsModal(QWidget* context, PayrollScreenDeps deps, EmployeeModel employee);

class PastPeriodsModal : public SurfacePanel {
    Q_OBJECT
public:
    PastPeriodsModal(const PayrollScreenDeps& deps, EmployeeModel employee, QSize window, QWidget* parent = nullptr);
    ~PastPeriodsModal() override;

    int selectedIndex() const { return _selected; }
    void select(int index);

private:
    void rebuild();
    QWidget* sidebar(const std::vector<EmployeePeriodHistory>& periods);
    QWidget* main(const EmployeePeriodHistory& entry);
    QWidget* footer(const EmployeePeriodHistory& entry);
    QWidget* emptyState();

    PayrollScreenDeps _deps;
    EmployeeModel _employee;
    ProviderRef* _ref;
    std::shared_ptr<PastEmployeePeriodsNotifier> _periods;
    QVBoxLayout* _column;
    AsyncStateView* _state;
    QWidget* _data = nullptr;  // the period shown, built for it
    int _selected = 0;
};
