// The employee financial modal on screen: header, the quick actions by
// period and key, the salary card against the movement totals, and the
// compact layout.

#include "presentation/payroll/employee_money_fixture.h"
#include "presentation/screens/payroll/financial/add_movement_form.h"
#include "presentation/screens/payroll/financial/financial_summary_panel.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Adds nothing to the shared fixture; the separate type gives these tests a suite name of their
// own.
class FinancialModalTest : public EmployeeMoneyTest {};

TEST_F(FinancialModalTest, WithoutAPeriodEveryActionAsksForOne) {
    loginAsAdmin();
    // Names are never empty in the table; a blank one shows as empty.
    const qint64 ana = employee(QStringLiteral(" "), 300000);
    EmployeeFinancialModal* modal = openModal(ana);
    ASSERT_NE(modal, nullptr);
    // A name without a letter gives no initial, so the avatar falls back to a question mark.
    EXPECT_EQ(in<QLabel>(modal, QStringLiteral("financialAvatar"))->text(), QStringLiteral("?"));
    EXPECT_EQ(in<QLabel>(modal, QStringLiteral("financialPosition"))->text(), QStringLiteral("Sin cargo asignado"));
    EXPECT_TRUE(in<QWidget>(modal, QStringLiteral("financialNoPeriod")));
    EXPECT_TRUE(in<QLabel>(modal, QStringLiteral("quickActionsLocked")));
    for (const financial::QuickAction& action : financial::quickActions()) {
        FinancialActionButton* button = modal->summary()->actionButton(action.type);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->subtitle(), QStringLiteral("Requiere periodo activo"));
        // The button stays enabled although the action is locked: a disabled one would take no
        // click and could not explain what is missing.
        EXPECT_TRUE(button->isEnabled());
        click(button);
        EXPECT_EQ(toastText(), QStringLiteral("⚠️ Debes abrir un periodo de planilla para realizar movimientos."));
        // The click brings up a message only; the form must not open over the modal.
        EXPECT_EQ(topDialog(), modal);
    }

    // Opening a period elsewhere unlocks at once.
    openPeriod();
    // The modal was opened before the period existed, so it has to follow the change by itself,
    // without being reopened.
    EXPECT_FALSE(in<QWidget>(modal, QStringLiteral("financialNoPeriod")));
    EXPECT_EQ(modal->summary()->actionButton(MovementType::vale)->subtitle(), QStringLiteral("Adelanto de salario"));
    click(in<QToolButton>(modal, QStringLiteral("financialClose")));
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(FinancialModalTest, OnlyTheGrantedActionOpensTheForm) {
    // One right is granted, the one for advances, so the other three actions must show as locked
    // although a period is open.
    account(QStringLiteral("ana"), {"gastos.registrarvale"});
    login(QStringLiteral("ana"));
    const qint64 beto = employee(QStringLiteral("beto"), 300000, QStringLiteral("Panadero"));
    openPeriod();
    EmployeeFinancialModal* modal = openModal(beto);
    // The name is stored in lower case; the avatar shows its initial as a capital.
    EXPECT_EQ(in<QLabel>(modal, QStringLiteral("financialAvatar"))->text(), QStringLiteral("B"));
    EXPECT_EQ(in<QLabel>(modal, QStringLiteral("financialPosition"))->text(), QStringLiteral("Panadero"));
    for (MovementType type : {MovementType::abono, MovementType::bono, MovementType::deduccion}) {
        FinancialActionButton* button = modal->summary()->actionButton(type);
        EXPECT_EQ(button->subtitle(), QStringLiteral("Sin permiso de acceso"));
        EXPECT_EQ(button->iconName(), QStringLiteral("lock"));
    }
    // With a period open, the refusal is about the missing right and names the kind of movement
    // that was tapped.
    click(modal->summary()->actionButton(MovementType::deduccion));
    EXPECT_EQ(toastText(), QStringLiteral("Acceso denegado: No tienes permiso para registrar deducciones."));
    // A second tap replaces the message.
    click(modal->summary()->actionButton(MovementType::abono));
    EXPECT_EQ(toastText(), QStringLiteral("Acceso denegado: No tienes permiso para registrar abonos."));

    // Without the salary right the totals show instead of the salary.
    EXPECT_FALSE(in<QWidget>(modal, QStringLiteral("salaryCard")));
    EXPECT_TRUE(in<QWidget>(modal, QStringLiteral("movementsSummaryCard")));

    // The granted action opens the form on top of the modal, titled for the type that was tapped.
    click(modal->summary()->actionButton(MovementType::vale));
    auto* form = top<AddMovementForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(in<QLabel>(form, QStringLiteral("addMovementTitle"))->text(), QStringLiteral("Nuevo Vale"));
}

TEST_F(FinancialModalTest, SalaryCardOrMovementTotals) {
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    openPeriod();
    // Recorded before the modal opens, so a payment wrongly counted as a deduction would show at
    // once as a negative total.
    move(ana, MovementType::pagoNomina, 1000);
    account(QStringLiteral("caja"), {});
    login(QStringLiteral("caja"));
    EmployeeFinancialModal* modal = openModal(ana);
    // Payroll payments are left out of every total.
    for (const char* name : {"summaryValesAmount", "summaryAbonosAmount", "summaryExtrasAmount", "summaryDeducAmount"})
        EXPECT_FALSE(in<QLabel>(modal, QString::fromLatin1(name))->text().startsWith(QLatin1Char('-'))) << name;
    // Made while the modal is open: the total of advances has to turn negative without reopening
    // it.
    move(ana, MovementType::vale, 5000);
    EXPECT_TRUE(in<QLabel>(modal, QStringLiteral("summaryValesAmount"))->text().startsWith(QLatin1Char('-')));
    // The modal is closed before the next login, so the one opened afterwards is built for the new
    // user's rights.
    host->closeAll();
    settle();

    // This account holds a right that brings up the salary card, where the previous one, with
    // none, saw the movement totals.
    account(QStringLiteral("jefa"), {"usuarios.eliminar"});
    login(QStringLiteral("jefa"));
    modal = openModal(ana);
    ASSERT_TRUE(in<QWidget>(modal, QStringLiteral("salaryCard")));
    // The advance of 5000 from above still stands, so the salary counts as reduced. The abono of
    // 5000 below cancels it, -5000 + 5000 = 0, and the status returns to full; the payroll payment
    // of 1000 plays no part.
    EXPECT_EQ(in<QLabel>(modal, QStringLiteral("salaryCardStatus"))->text(), QStringLiteral("Con rebajos aplicados"));
    move(ana, MovementType::abono, 5000);
    EXPECT_EQ(in<QLabel>(modal, QStringLiteral("salaryCardStatus"))->text(), QStringLiteral("Salario Completo"));
}

TEST_F(FinancialModalTest, CompactBelowSixHundred) {
    loginAsAdmin();
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    // The panel is built on its own, without the modal around it, so that its size can be set to
    // the exact pixel.
    FinancialSummaryPanel panel(deps, row(ana));
    panel.resize(350, 600);
    panel.show();
    settle();
    EXPECT_FALSE(panel.isCompactLayout());
    // The width stays at 350 and only the height changes: 600 still has the full layout, and 599
    // is the first height below it to turn compact.
    panel.resize(350, 599);
    settle();
    EXPECT_TRUE(panel.isCompactLayout());
}

}  // namespace
