#pragma once
// "Control de Gastos" at "/planilla/vales": the active employees as cards
// with a search by name; a card opens that employee's financial window.

#include "domain/models/employee_model.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <QWidget>
#include <vector>

class ExtentGridLayout;
class ProviderRef;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVariantAnimation;

// The active employees whose name holds `search` (letter case ignored,
// accents and blanks kept), in the given order.
std::vector<EmployeeModel> activeMatching(const std::vector<EmployeeModel>& employees, const QString& search);

class EmployeeDebtCard : public QWidget {
    Q_OBJECT
public:
    EmployeeDebtCard(const PayrollScreenDeps& deps, EmployeeModel employee, QWidget* parent = nullptr);

    const EmployeeModel& employee() const { return _employee; }
    bool isHovered() const { return _hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void hover(bool on);

    PayrollScreenDeps _deps;
    EmployeeModel _employee;
    QWidget* _role;
    QLabel* _wallet;
    QVariantAnimation* _animation;
    bool _hovered = false;
    double _grow = 0;
};

class EmployeesDebtScreen : public QWidget {
    Q_OBJECT
public:
    explicit EmployeesDebtScreen(const PayrollScreenDeps& deps, QWidget* parent = nullptr);
    ~EmployeesDebtScreen() override;

    QList<EmployeeDebtCard*> cards() const;

private:
    void rebuild();

    PayrollScreenDeps _deps;
    ProviderRef* _ref;
    QString _search;
    QLineEdit* _searchField;
    QLabel* _count;
    QStackedWidget* _body;
    QLabel* _emptyText;
    QWidget* _gridHost;
    ExtentGridLayout* _grid;
};
