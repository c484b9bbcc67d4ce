// The history panel, a movement's detail and the past periods modal on
// screen.

#include "domain/models/payroll_report_data.h"
#include "presentation/payroll/employee_money_fixture.h"
#include "presentation/screens/payroll/financial/employee_movement_detail_dialog.h"
#include "presentation/screens/payroll/financial/financial_history_panel.h"
#include "presentation/screens/payroll/financial/financial_rules.h"
#include "presentation/screens/payroll/financial/past_periods_modal.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// Adds two shortcuts on top of the employee money fixture: reading a label by its object name
// under a given parent, and clicking through to the past periods modal. The tests look widgets up
// by object name, so renaming one in the screens breaks them.
class FinancialHistoryTest : public EmployeeMoneyTest {
protected:
    QString text(QWidget* parent, const char* name) {
        auto* label = in<QLabel>(parent, QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Goes through the real button, so the permission check behind it runs too. The result can be
    // null when no such modal came up, which is why callers assert it or wait before reading from
    // it.
    PastPeriodsModal* openPast(EmployeeFinancialModal* modal) {
        click(modal->history()->pastPeriodsButton());
        return top<PastPeriodsModal>();
    }
};

TEST_F(FinancialHistoryTest, ItemsAndTheirDetail) {
    loginAsAdmin();
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    // The modal is opened before there is a period and stays open for the rest of the test. The
    // later badge and items therefore show that it follows the data by itself, without being
    // reopened.
    EmployeeFinancialModal* modal = openModal(ana);
    EXPECT_EQ(text(modal, "historyPeriodBadgeText"), QStringLiteral("Periodo Inactivo"));
    EXPECT_EQ(text(modal, "historyEmptyText"), QStringLiteral("Sin movimientos en este periodo"));

    openPeriod();
    EXPECT_EQ(text(modal, "historyPeriodBadgeText"), QStringLiteral("Activo desde 02 mar"));
    // The wording of the note decides the look here: a bono whose note starts with the overtime
    // text is titled "Tiempo extra" and shows "2.0 Hrs" instead of "+ ₡7,500.00".
    move(ana, MovementType::bono, 7500, QStringLiteral("Tiempo extra: 2.0 horas (x 1.5). Inventario"));
    // The empty note matters further down: the item then has no note label, and the detail shows a
    // placeholder.
    move(ana, MovementType::deduccion, 5000, QString());
    // A payroll payment has no title of its own in the history, so it covers the fallback
    // "Movimiento" with a plus sign.
    move(ana, MovementType::pagoNomina, 100);
    const QList<EmployeeMovementItem*> items = modal->history()->items();
    ASSERT_EQ(items.size(), 3);
    // Titles and amounts are collected first and checked with contains(), so the test does not
    // depend on the order in which the panel lists the three movements.
    QStringList titles, amounts;
    for (EmployeeMovementItem* item : items) {
        titles << text(item, "movementItemTitle");
        amounts << text(item, "movementItemAmount");
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Tiempo extra")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Deducción")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Movimiento")));
    EXPECT_TRUE(amounts.contains(QStringLiteral("2.0 Hrs")));
    EXPECT_TRUE(amounts.contains(QStringLiteral("- ₡5,000.00"))) << amounts.join('|').toStdString();
    EXPECT_TRUE(amounts.contains(QStringLiteral("+ ₡100.00")));

    // The item is found by its movement type, again to stay independent of the list order.
    EmployeeMovementItem* deduction = nullptr;
    for (EmployeeMovementItem* item : items)
        if (item->movement().type == MovementType::deduccion) deduction = item;
    ASSERT_NE(deduction, nullptr);
    EXPECT_FALSE(in<QLabel>(deduction, QStringLiteral("movementItemNote")));
    // The detail dialog is looked up after settle() has run, since top() can find it only once it
    // is on screen.
    deduction->openDetail();
    settle();
    auto* detail = top<EmployeeMovementDetailDialog>();
    ASSERT_NE(detail, nullptr);
    // The detail shows the bare amount, while the list item for the same movement shows "-
    // ₡5,000.00".
    EXPECT_EQ(text(detail, "employeeMovementDetailAmount"), QStringLiteral("₡5,000.00"));
    EXPECT_EQ(text(detail, "employeeMovementDetailTitle"), QStringLiteral("DEDUCCIÓN"));
    auto* note = in<QLabel>(detail, QStringLiteral("detailNoteValue"));
    EXPECT_EQ(note->text(), QStringLiteral("Sin observaciones registradas"));
    // The italic property is what sets the placeholder apart from a note that somebody typed.
    EXPECT_TRUE(note->property("italic").toBool());
    EXPECT_TRUE(in<QWidget>(detail, QStringLiteral("detailAuthorized")));
    EXPECT_EQ(text(detail, "detailReference"), QStringLiteral("Ref: #%1").arg(deduction->movement().id));
    click(in<QPushButton>(detail, QStringLiteral("detailClose")));
    // Closing the detail has to lead back to the very same modal, not to a new one or to none.
    EXPECT_EQ(topDialog(), modal);
}

TEST_F(FinancialHistoryTest, PastPeriodsAreLockedWithoutTheKey) {
    // An account with an empty key list: it still sees the current period's movements, but not the
    // closed periods.
    account(QStringLiteral("caja"), {});
    login(QStringLiteral("caja"));
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    openPeriod();
    move(ana, MovementType::vale, 1000);
    EmployeeFinancialModal* modal = openModal(ana);
    EXPECT_EQ(modal->history()->items().size(), 1);
    // The lock is a property and not a disabled button: the click must still arrive, because it is
    // what brings up the message checked below.
    EXPECT_TRUE(modal->history()->pastPeriodsButton()->property("locked").toBool());
    click(modal->history()->pastPeriodsButton());
    EXPECT_EQ(toastText(), QStringLiteral("Acceso denegado: No tienes permiso para ver el historial."));
    // The refused click opens nothing, so the employee modal stays on top.
    EXPECT_EQ(topDialog(), modal);
}

TEST_F(FinancialHistoryTest, NoClosedPeriodShowsTheEmptyState) {
    loginAsAdmin();
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    PastPeriodsModal* past = openPast(openModal(ana));
    ASSERT_NE(past, nullptr);
    // The label may exist while it is still hidden, so the wait asks for both presence and
    // visibility before the text is read.
    waitFor([&] {
        auto* title = in<QLabel>(past, QStringLiteral("pastPeriodsEmptyTitle"));
        return title && title->isVisibleTo(past);
    });
    EXPECT_EQ(text(past, "pastPeriodsEmptyTitle"), QStringLiteral("No hay historial disponible"));
    click(in<QToolButton>(past, QStringLiteral("pastPeriodsClose")));
    EXPECT_NE(top<EmployeeFinancialModal>(), nullptr);
}

TEST_F(FinancialHistoryTest, PeriodsMovementsAndTheirNetPay) {
    loginAsAdmin();
    // The current salary is 350000, while the January snapshot below says 300000. The footer
    // therefore reveals which of the two a period used.
    const qint64 ana = employee(QStringLiteral("Ana"), 350000, QStringLiteral("Cajera"));
    // The older period's snapshot knows the salary of its time.
    PayrollReportData report;
    report.periodId = 1;
    report.startDate = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    report.endDate = QDateTime(QDate(2026, 1, 31), QTime(18, 0));
    // The employeeId is what ties this entry to Ana. Without it the period would fall back to her
    // current salary.
    report.employees = {QVariantMap{{"name", "Ana"},
                                    {"position", "Cajera"},
                                    {"baseSalary", 300000.0},
                                    {"netImpactRaw", 0.0},
                                    {"finalPay", 300000.0},
                                    {"movements", QVariantList()},
                                    {"employeeId", ana}}};
    const qint64 january =
        closedPeriod(QDate(2026, 1, 1), QDate(2026, 1, 31), QStringLiteral("Enero"), report.toSnapshotText());
    // February gets no snapshot and no name, so its base is the current 350000.
    const qint64 february = closedPeriod(QDate(2026, 2, 1), QDate(2026, 2, 28));
    pastMove(ana, january, MovementType::vale, 1000, QStringLiteral("Quincena"), QStringLiteral("Gerencia"));
    // An advance of 500 and a payment of 500 give -500 + 500 = 0 with two movements, which is a
    // different case from a period that has none.
    pastMove(ana, february, MovementType::vale, 500);
    pastMove(ana, february, MovementType::abono, 500);
    // This period starts on 28 February, later than the other two, so it lands at index 0,
    // February at 1 and January at 2.
    const qint64 march = closedPeriod(QDate(2026, 2, 28), QDate(2026, 3, 1));

    PastPeriodsModal* past = openPast(openModal(ana));
    // Index 2 is the last row, so once it exists the whole list has been built.
    waitFor([&] { return in<QWidget>(past, QStringLiteral("pastPeriodItem:2")) != nullptr; });
    EXPECT_EQ(past->width(), 1050);
    // Newest start first: the period without movements.
    EXPECT_EQ(text(past, "pastPeriodCount"), QStringLiteral("0 movimientos"));
    EXPECT_TRUE(in<QWidget>(past, QStringLiteral("pastPeriodNoMovements")));
    // The name is searched inside row 0, so it belongs to the newest period. That period was
    // stored without a name and shows "Cierre #" with its id.
    EXPECT_EQ(in<QWidget>(past, QStringLiteral("pastPeriodItem:0"))
                  ->findChild<QLabel*>(QStringLiteral("pastPeriodName"))
                  ->text(),
              QStringLiteral("Cierre #%1").arg(march));
    EXPECT_EQ(text(past, "pastPeriodFooterLine"), QStringLiteral("Base: ₡350,000.00 + Movs: ₡0.00"));
    EXPECT_EQ(in<QLabel>(past, QStringLiteral("pastPeriodNetPay"))->property("tone").toInt(),
              int(financial::Tone::success));

    // Movements that cancel out: never a negative zero.
    click(in<QPushButton>(past, QStringLiteral("pastPeriodItem:1")));
    EXPECT_EQ(past->selectedIndex(), 1);
    EXPECT_EQ(text(past, "pastPeriodCount"), QStringLiteral("2 movimientos"));
    EXPECT_EQ(text(past, "pastPeriodFooterLine"), QStringLiteral("Base: ₡350,000.00 + Movs: ₡0.00"));

    click(in<QPushButton>(past, QStringLiteral("pastPeriodItem:2")));
    // The title is built from the dates, although this period has the name "Enero".
    EXPECT_EQ(text(past, "pastPeriodTitle"), QStringLiteral("Periodo del 01 ene - 31 ene 2026"));
    EXPECT_EQ(text(past, "pastPeriodCount"), QStringLiteral("1 movimientos"));
    EXPECT_EQ(text(past, "pastMovementLabel"), QStringLiteral("Vale / Adelanto"));
    EXPECT_EQ(text(past, "pastMovementAmount"), QStringLiteral("- ₡1,000.00"));
    // The check reads the fullText property, so it does not depend on how much of the text the
    // label displays. Note and authorizer are joined into one line.
    EXPECT_EQ(in<QLabel>(past, QStringLiteral("pastMovementDetail"))->property("fullText").toString(),
              QStringLiteral("Quincena • Autorizado por: Gerencia"));
    // The snapshot's salary is used here: 300000 - 1000 = 299000. With the current salary the net
    // pay would be 349000.
    EXPECT_EQ(text(past, "pastPeriodFooterLine"), QStringLiteral("Base: ₡300,000.00 - Movs: ₡1,000.00"));
    EXPECT_EQ(text(past, "pastPeriodNetPay"), QStringLiteral("₡299,000.00"));
    // 299000 is positive but below the base of 300000, hence warning and not success.
    EXPECT_EQ(in<QLabel>(past, QStringLiteral("pastPeriodNetPay"))->property("tone").toInt(),
              int(financial::Tone::warning));
}

TEST_F(FinancialHistoryTest, WithoutTheSalaryRightOnlyTheMovementTotalShows) {
    // This key opens the history, but it does not give the right to see salaries.
    account(QStringLiteral("caja"), {"gastos.verhistorial"});
    login(QStringLiteral("caja"));
    const qint64 ana = employee(QStringLiteral("Ana"), 300000);
    const qint64 january = closedPeriod(QDate(2026, 1, 1), QDate(2026, 1, 31));
    pastMove(ana, january, MovementType::deduccion, 2500);
    PastPeriodsModal* past = openPast(openModal(ana));
    ASSERT_NE(past, nullptr);
    waitFor([&] { return in<QLabel>(past, QStringLiteral("pastPeriodNetPay")) != nullptr; });
    EXPECT_EQ(text(past, "pastPeriodFooterCaption"), QStringLiteral("TOTAL DE MOVIMIENTOS"));
    // The big figure is now the signed movement total, -2500, and not 300000 - 2500 = 297500, from
    // which the salary could be worked out.
    EXPECT_EQ(text(past, "pastPeriodNetPay"), QStringLiteral("- ₡2,500.00"));
    EXPECT_FALSE(text(past, "pastPeriodFooterLine").contains(QStringLiteral("Base")));
}

}  // namespace
