#pragma once
// Heads the payroll hub: whether a period is open, and the one action that
// fits ("Abrir Periodo" or "Cerrar Periodo"), locked without its key.

#include "presentation/screens/payroll/payroll_screen_deps.h"

#include <QFrame>

class ProviderRef;
class QLabel;
class QPushButton;

class PeriodStatusCard : public QFrame {
    Q_OBJECT
public:
    explicit PeriodStatusCard(const PayrollScreenDeps& deps, QWidget* parent = nullptr);
    ~PeriodStatusCard() override;

    bool hasActivePeriod() const { return _active; }
    bool isActionAllowed() const { return _allowed; }

    // "Acceso denegado: No tienes permiso para <action>." on the error colour, 2 s.
    static void showAccessDenied(const QWidget* context, const QString& action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void press();

    PayrollScreenDeps _deps;
    ProviderRef* _ref;
    QLabel* _icon;
    QLabel* _title;
    QLabel* _subtitle;
    QPushButton* _action;
    bool _active = false;
    bool _allowed = false;
    bool _mayPrint = false;
};
