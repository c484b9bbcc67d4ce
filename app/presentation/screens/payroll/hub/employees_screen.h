#pragma once
// The payroll hub at "/planilla": the period's state first, then the
// payroll options grouped under "Ajustes" and "Control de Gastos". Compact
// by the window's height (under 800), never by its width.

#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <QWidget>

class OptionsGrid;
class PeriodStatusCard;
class QLabel;
class QVBoxLayout;

class EmployeesScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactBelowHeight = 800;

    explicit EmployeesScreen(const PayrollScreenDeps& deps, QWidget* parent = nullptr);

    bool isCompact() const { return _compact; }
    PeriodStatusCard* periodCard() const { return _period; }
    OptionsGrid* settingsGrid() const { return _settings; }
    OptionsGrid* financeGrid() const { return _finance; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateCompact();

    bool _compact = false;
    bool _styled = false;
    QVBoxLayout* _column;
    QVBoxLayout* _body;
    QLabel* _title;
    PeriodStatusCard* _period;
    OptionsGrid* _settings;
    OptionsGrid* _finance;
};
