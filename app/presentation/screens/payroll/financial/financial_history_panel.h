#pragma once
// The right panel of an employee's financial modal: the period's movements,
// newest first, the period badge and "Ver anteriores" to the closed periods
// (behind "gastos.verhistorial"). A tap on a movement shows its detail.

#include "domain/models/employee_model.h"
#include "domain/models/employee_movement_model.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <QFrame>
#include <QWidget>
#include <memory>

class EmployeeHistoryNotifier;
class ProviderRef;
class QPushButton;
class QVBoxLayout;

// The list amount and the detail amount of one movement.
struct MovementAmountTexts {
    QString list{};
    QString detail{};
};
MovementAmountTexts movementAmountTexts(const EmployeeMovementModel& movement, const QString& formattedAmount);

// One movement of the list: the kind's icon, title, note and date, and the
// signed amount. A tap opens the detail.
class EmployeeMovementItem : public QFrame {
    Q_OBJECT
public:
    EmployeeMovementItem(const PayrollScreenDeps& deps, EmployeeMovementModel movement, QWidget* parent = nullptr);
    ~EmployeeMovementItem() override;

    const EmployeeMovementModel& movement() const { return _movement; }
    void openDetail();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PayrollScreenDeps _deps;
    EmployeeMovementModel _movement;
    ProviderRef* _ref;
};

class FinancialHistoryPanel : public QWidget {
    Q_OBJECT
public:
    FinancialHistoryPanel(const PayrollScreenDeps& deps, EmployeeModel employee, QWidget* parent = nullptr);
    ~FinancialHistoryPanel() override;

    QPushButton* pastPeriodsButton() const { return _past; }
    QList<EmployeeMovementItem*> items() const;

private:
    void rebuild();
    void openPast();

    PayrollScreenDeps _deps;
    EmployeeModel _employee;
    ProviderRef* _ref;
    std::shared_ptr<EmployeeHistoryNotifier> _history;
    QPushButton* _past = nullptr;
    QVBoxLayout* _column;
};
