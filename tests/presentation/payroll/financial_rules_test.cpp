// The decisions of the employee money screens: quick actions, salary card,
// who sees salaries, overtime figures, the amount field, the history's
// amounts and the closed periods' footer.

#include "presentation/screens/payroll/financial/financial_rules.h"
#include "core/format/locale_format.h"
#include "domain/models/payroll_report_data.h"
#include "presentation/providers/auth/auth_state.h"
#include "presentation/screens/payroll/financial/financial_history_panel.h"

#include <gtest/gtest.h>

using namespace financial;

namespace {

// Throws when the type has no quick action, so a test fails with a clear reason. The reference
// points into the list from quickActions() and is valid only as long as that list lives.
const QuickAction& action(MovementType type) {
    for (const QuickAction& a : quickActions())
        if (a.type == type) return a;
    throw std::runtime_error("no action");
}

TEST(FinancialRules, QuickActionsByPeriodAndKey) {
    struct Case {
        bool period;
        bool granted;
        const char* subtitle;
        const char* icon;
        bool muted;
        QuickActionTap tap;
    };
    // The period is checked before the key: without a period the tap answers periodLocked even for
    // a user who lacks the key, and the missing key merely changes the icon to a lock. The form
    // opens when both are present.
    const Case cases[] = {
        {false, true, "Requiere periodo activo", "money_off", true, QuickActionTap::periodLocked},
        {false, false, "Requiere periodo activo", "lock", true, QuickActionTap::periodLocked},
        {true, false, "Sin permiso de acceso", "lock", true, QuickActionTap::accessDenied},
        {true, true, "Adelanto de salario", "money_off", false, QuickActionTap::openForm},
    };
    // The period and granted flags are appended to each failure, since they identify the case.
    for (const Case& c : cases) {
        const QuickActionLook look = quickActionLook(action(MovementType::vale), c.period, c.granted);
        EXPECT_EQ(look.subtitle, QString::fromUtf8(c.subtitle)) << c.period << c.granted;
        EXPECT_EQ(look.icon, QString::fromUtf8(c.icon)) << c.period << c.granted;
        EXPECT_EQ(look.muted, c.muted) << c.period << c.granted;
        EXPECT_EQ(look.tap, c.tap) << c.period << c.granted;
    }
    QStringList keys;
    for (const QuickAction& a : quickActions()) keys << a.key;
    // Comparing whole lists also fixes the order of the actions: vale, abono, extra, deduccion.
    EXPECT_EQ(keys, QStringList({"gastos.registrarvale", "gastos.registrabono", "gastos.registrarextra",
                                 "gastos.registrardeduccion"}));
    EXPECT_EQ(accessDeniedMessage(action(MovementType::deduccion).phrase),
              QStringLiteral("Acceso denegado: No tienes permiso para registrar deducciones."));
}

TEST(FinancialRules, SalaryCardStatus) {
    struct Case {
        double current;
        const char* label;
        Tone tone;
    };
    // The cases sit one unit around the limits for a base of 300000. -1 is below the base as well,
    // yet it gives error and not warning, so the negative check has to come first.
    const Case cases[] = {{-1, "Saldo en negativo", Tone::error},
                          {299999, "Con rebajos aplicados", Tone::warning},
                          {300001, "Con Bonificaciones", Tone::success},
                          {300000, "Salario Completo", Tone::success}};
    for (const Case& c : cases) {
        const SalaryStatus status = salaryStatus(c.current, 300000);
        EXPECT_EQ(status.label, QString::fromUtf8(c.label)) << c.current;
        EXPECT_EQ(status.tone, c.tone) << c.current;
    }
}

TEST(FinancialRules, TheAdministratorInAnyCaseAndTheDeleteUsersKeySeeTheSalary) {
    struct Case {
        const char* name;
        QStringList keys;
        bool sees;
    };
    // The name "Admin" is enough without any key, whatever its case. Another user needs the key to
    // delete users; a key for registering movements does not do.
    const Case cases[] = {{"Admin", {}, true},
                          {"ADMIN", {}, true},
                          {"ana", {"usuarios.eliminar"}, true},
                          {"ana", {"gastos.registrarvale"}, false}};
    for (const Case& c : cases) {
        AuthState auth;
        UserModel user;
        user.username = QString::fromUtf8(c.name);
        auth.user = user;
        auth.permissions = c.keys;
        EXPECT_EQ(maySeeSalary(auth), c.sees) << c.name;
    }
    // With nobody logged in the salary stays hidden.
    EXPECT_FALSE(maySeeSalary(AuthState{}));
}

TEST(FinancialRules, OvertimeAmountsAreMultiplesOfFive) {
    // The figures fit an hourly rate of salary / 80: 300000 / 80 = 3750.
    EXPECT_DOUBLE_EQ(overtimeRate(300000), 3750);
    EXPECT_DOUBLE_EQ(overtimeAmount(1.0, 300000), 3750);
    EXPECT_DOUBLE_EQ(overtimeAmount(0.5, 300000), 1875);
    EXPECT_DOUBLE_EQ(overtimeAmount(0.5, 250000), 1565);
    EXPECT_DOUBLE_EQ(overtimeAmount(1.5, 250000), 4690);
    // An employee without a salary gets no overtime amount, however many hours are chosen.
    EXPECT_DOUBLE_EQ(overtimeAmount(2.0, 0), 0);
    EXPECT_EQ(hourOptions().size(), 8u);
    // One hour takes the singular "Hora"; 2.5 takes the plural. The number keeps one decimal in
    // both.
    EXPECT_EQ(hourOptionText(1.0), QStringLiteral("1.0 Hora"));
    EXPECT_EQ(hourOptionText(2.5), QStringLiteral("2.5 Horas"));
}

TEST(FinancialRules, TheAmountFieldKeepsGroupedDigitsOnly) {
    // Letters are dropped and the digits around them are joined, so a stray key press does not
    // clear what was typed before.
    EXPECT_EQ(amountFieldText(QStringLiteral("12a3")), QStringLiteral("123"));
    // The expected text comes from LocaleFormat, so the test does not spell out the grouping sign.
    EXPECT_EQ(amountFieldText(QStringLiteral("1234")), LocaleFormat::wholeNumber(1234));
    // A typed zero stays visible, whereas input without digits leaves the field empty instead of
    // turning into 0.
    EXPECT_EQ(amountFieldText(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(amountFieldText(QStringLiteral("abc")), QString());
    // At most twelve digits.
    EXPECT_EQ(amountFieldText(QStringLiteral("1234567890123")), LocaleFormat::wholeNumber(123456789012));
    // Reading must undo the grouping: formatting 50000 and parsing the result gives 50000 again.
    // An empty field counts as 0.
    EXPECT_DOUBLE_EQ(amountOf(LocaleFormat::wholeNumber(50000)), 50000);
    EXPECT_DOUBLE_EQ(amountOf(QString()), 0);
}

TEST(FinancialRules, HistoryAmountsPerKind) {
    struct Case {
        MovementType type;
        const char* note;
        const char* list;
        const char* detail;
    };
    // The first two rows are both bonos of 7500 and differ in the note alone. Only the exact
    // overtime wording turns the amount into hours; a note that also mentions hours in another
    // form keeps the money. The list adds a sign by kind, the detail leaves it out.
    const Case cases[] = {
        {MovementType::bono, "Tiempo extra: 2.0 horas (x 1.5). Inventario", "2.0 Hrs", "2.0 Hrs"},
        {MovementType::bono, "Horas: 2.0. otra forma", "+ ₡7,500.00", "₡7,500.00"},
        {MovementType::deduccion, "", "- ₡7,500.00", "₡7,500.00"},
        {MovementType::vale, "", "- ₡7,500.00", "₡7,500.00"},
        {MovementType::pagoNomina, "", "+ ₡7,500.00", "₡7,500.00"},
    };
    for (const Case& c : cases) {
        EmployeeMovementModel movement;
        movement.type = c.type;
        movement.amount = 7500;
        movement.note = QString::fromUtf8(c.note);
        // The formatted amount is passed in, so this function only chooses between money and hours
        // and adds the sign.
        const MovementAmountTexts texts = movementAmountTexts(movement, QStringLiteral("₡7,500.00"));
        EXPECT_EQ(texts.list, QString::fromUtf8(c.list)) << c.note;
        EXPECT_EQ(texts.detail, QString::fromUtf8(c.detail)) << c.note;
    }
    EXPECT_EQ(historyLook(MovementType::pagoNomina).title, QStringLiteral("Movimiento"));
    EXPECT_EQ(historyLook(MovementType::pagoNomina).tone, Tone::muted);
}

TEST(FinancialRules, PastPeriodsWidthAndNetPayColour) {
    // Up to 1100 the modal takes 95 percent of the screen: 1100 x 0.95 = 1045. One unit wider it
    // switches to the fixed width of 1050.
    EXPECT_EQ(pastPeriodsModalWidth(1100), 1045);
    EXPECT_EQ(pastPeriodsModalWidth(1101), 1050);
    EXPECT_EQ(netPayTone(300000, 300000), Tone::success);
    EXPECT_EQ(netPayTone(299999, 300000), Tone::warning);
    // A net pay of exactly 0 is still a warning; error begins below zero. Being equal to the base
    // counts as success.
    EXPECT_EQ(netPayTone(0, 300000), Tone::warning);
    EXPECT_EQ(netPayTone(-1, 300000), Tone::error);
}

TEST(FinancialRules, ThePeriodsOwnBaseSalaryComesFromItsSnapshot) {
    EmployeeModel ana;
    ana.id = 7;
    ana.baseSalary = 350000;
    PayrollReportData report;
    report.periodId = 1;
    report.startDate = QDateTime(QDate(2026, 11, 1), QTime(8, 0));
    report.endDate = QDateTime(QDate(2026, 11, 30), QTime(18, 0));
    // The other employee has a different salary and stands first in the list, so taking the first
    // entry would give 200000 and fail.
    QVariantMap other{{"name", "Beto"},      {"position", QVariant()}, {"baseSalary", 200000.0},
                      {"netImpactRaw", 0.0}, {"finalPay", 200000.0},   {"movements", QVariantList()},
                      {"employeeId", 8}};
    // Copies the full set of fields and then changes the three that matter: name, salary and id.
    QVariantMap entry = other;
    entry["name"] = QStringLiteral("Ana");
    entry["baseSalary"] = 300000.0;
    entry["employeeId"] = 7;
    report.employees = {other, entry};
    PayrollPeriodModel period;
    period.id = 1;
    period.reportJson = report.toSnapshotText();
    EXPECT_DOUBLE_EQ(periodBaseSalary(period, ana), 300000);

    // Older snapshots name nobody by id: the current salary stands in.
    entry.remove(QStringLiteral("employeeId"));
    // The name "Ana" is still in the entry, but it is not used for matching: the result is the
    // current 350000, not 300000.
    report.employees = {entry};
    period.reportJson = report.toSnapshotText();
    EXPECT_DOUBLE_EQ(periodBaseSalary(period, ana), 350000);
    // A period without a snapshot and one whose text is not valid JSON both end at the current
    // salary, and neither may throw, since old rows must remain viewable.
    period.reportJson = std::nullopt;
    EXPECT_DOUBLE_EQ(periodBaseSalary(period, ana), 350000);
    period.reportJson = QStringLiteral("{no es json");
    EXPECT_DOUBLE_EQ(periodBaseSalary(period, ana), 350000);
}

}  // namespace
