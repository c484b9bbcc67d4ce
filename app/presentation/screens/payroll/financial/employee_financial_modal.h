#pragma once
// One employee's money in the open payroll period: the header with who it
// is, the summary panel with the quick actions on the left and the history
// of the period's movements on the right. The expense control screen opens
// it with showEmployeeFinancialModal.

#include "domain/models/employee_model.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>

class FinancialHistoryPanel;
class FinancialSummaryPanel;
class ProviderRef;
class QHBoxLayout;

// Ends when the modal has closed (its close button or a tap outside it).
QCoro::Task<void> showEmployeeFinancialModal(QWidget* context, PayrollScreenDeps deps, EmployeeModel employee);

class EmployeeFinancialModal : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 750;
    static constexpr int kSummaryWidth = 350;

    EmployeeFinancialModal(const PayrollScreenDeps& deps, EmployeeModel employee, QWidget* parent = nullptr);
    ~EmployeeFinancialModal() override;

    QSize sizeHint() const override;

    FinancialSummaryPanel* summary() const { return _summary; }
    FinancialHistoryPanel* history() const { return _history; }

private:
    void rebuildHeader();

    PayrollScreenDeps _deps;
    EmployeeModel _employee;
    ProviderRef* _ref;
    QHBoxLayout* _header;
    FinancialSummaryPanel* _summary;
    FinancialHistoryPanel* _history;
};
