#pragma once
// The staff at "/planilla/empleados": a grid of cards, all or only the
// active ones, each opening the employee form in the side sheet at the
// right edge. Cards lock without "empleados.editar"; the new-employee button
// needs "empleados.crear".

#include "domain/models/employee_model.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <QWidget>
#include <functional>
#include <optional>

class ExtentGridLayout;
class ProviderRef;
class QLabel;
class QPushButton;
class QStackedWidget;

// 4 above 1000, 3 above 700, 2 above 500, else 1.
int employeeGridColumns(int width);

class EmployeeListCard : public QWidget {
    Q_OBJECT
public:
    EmployeeListCard(EmployeeModel employee, bool locked, std::function<void()> onClick, QWidget* parent = nullptr);

    const EmployeeModel& employee() const { return _employee; }
    bool isLocked() const { return _locked; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    EmployeeModel _employee;
    bool _locked;
    std::function<void()> _onClick;
};

class EmployeesListScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 24;

    explicit EmployeesListScreen(const PayrollScreenDeps& deps, QWidget* parent = nullptr);
    ~EmployeesListScreen() override;

    bool onlyActive() const { return _onlyActive; }
    QList<EmployeeListCard*> cards() const;
    ExtentGridLayout* grid() const { return _grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _openDrawer(std::optional<EmployeeModel> employee);
    void _showAccessDenied();
    void rebuild();
    void placeNewButton();

    PayrollScreenDeps _deps;
    ProviderRef* _ref;
    bool _onlyActive = false;
    std::optional<EmployeeModel> _selected;
    QPushButton* _filter;
    QStackedWidget* _body;
    QWidget* _gridHost;
    ExtentGridLayout* _grid;
    QPushButton* _newButton;
};
