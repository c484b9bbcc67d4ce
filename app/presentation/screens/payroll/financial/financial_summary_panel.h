#pragma once
// The left panel of an employee's financial modal: the current salary (for
// those who may see salaries) or the period's movement totals, and the four
// quick actions that open the add-movement form, each gated by the open
// period and by its key.

#include "domain/models/employee_model.h"
#include "presentation/screens/payroll/financial/financial_rules.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <QPushButton>
#include <QWidget>
#include <memory>

class EmployeeCurrentSalaryNotifier;
class EmployeeHistoryNotifier;
class ProviderRef;
class QLabel;
class QVBoxLayout;

// One quick action: icon, bold title and the subtitle under it, on its
// background colour with a border of its foreground. Never disabled.
class FinancialActionButton : public QPushButton {
    Q_OBJECT
public:
    FinancialActionButton(const QString& title, const QString& subtitle, const QString& icon, const QColor& foreground,
                          const QColor& background, std::function<void()> onTap, QWidget* parent = nullptr);

    QString title() const { return _title; }
    QString subtitle() const { return _subtitle; }
    QString iconName() const { return _icon; }
    QColor foreground() const { return _foreground; }
    QColor background() const { return _background; }

private:
    QString _title, _subtitle, _icon;
    QColor _foreground, _background;
};

class FinancialSummaryPanel : public QWidget {
    Q_OBJECT
public:
    FinancialSummaryPanel(const PayrollScreenDeps& deps, EmployeeModel employee, QWidget* parent = nullptr);
    ~FinancialSummaryPanel() override;

    bool isCompactLayout() const { return _compact; }
    // The quick action of `type`, or none (payroll payments).
    FinancialActionButton* actionButton(MovementType type) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* topCard();
    void tap(const financial::QuickAction& action, financial::QuickActionTap tap);

    PayrollScreenDeps _deps;
    EmployeeModel _employee;
    ProviderRef* _ref;
    std::shared_ptr<EmployeeCurrentSalaryNotifier> _salary;
    std::shared_ptr<EmployeeHistoryNotifier> _history;
    QVBoxLayout* _column;
    bool _compact = false;
};
