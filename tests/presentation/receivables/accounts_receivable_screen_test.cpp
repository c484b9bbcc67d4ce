/*
 * The tests turn sales into invoices and check how the screen groups them by customer: group 0,
 * shown at the start, has those who still owe, and group 1 has those with paid-off credit. Each
 * test opens the register before it sells. showScreen() waits for the receivables before it builds
 * the screen, so sales made earlier are already listed. A payment or sale made later needs another
 * waitForReceivables() before its effect is checked.
 */
#include "presentation/screens/accounts_receivable/accounts_receivable_screen.h"
#include "presentation/receivables/receivables_fixture.h"
#include "presentation/screens/accounts_receivable/widgets/debtor_grid_view.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QStackedWidget>

namespace {

class AccountsReceivableScreenTest : public ReceivablesTest {
protected:
    AccountsReceivableScreen* showScreen() {
        waitForReceivables();
        auto* screen = show(new AccountsReceivableScreen(accountsReceivableScreenDeps(context)));
        settle();
        return screen;
    }
    static QStringList names(const AccountsReceivableScreen* screen) {
        QStringList listed;
        for (const Debtor& debtor : screen->shown()) listed << debtor.name;
        return listed;
    }
    QString count(const AccountsReceivableScreen* screen) {
        return screen->findChild<QLabel*>(QStringLiteral("receivablesCount"))->text();
    }
    // A widget that does not exist counts as not visible, so a false result does not tell the two
    // apart.
    bool visible(const AccountsReceivableScreen* screen, const char* name) {
        auto* widget = screen->findChild<QWidget*>(QLatin1String(name));
        return widget && widget->isVisible();
    }
};

TEST_F(AccountsReceivableScreenTest, OneCustomersInvoicesInBothGroups) {
    openRegister();
    const qint64 ana = customer(QStringLiteral("Ana Mora"));
    creditSale(ana, 100.0);
    // The third argument is the part already paid: 100 + (80 - 29.5) gives the 150.50 expected
    // below.
    creditSale(ana, 80.0, 29.5);
    const qint64 paid = creditSale(ana, 120.0);
    // Settles the invoice by setting its balance directly, with no payment recorded, so only the
    // balance decides the group.
    db.connection().execute(QStringLiteral("UPDATE invoices SET balance = 0 WHERE id = ?"), {paid},
                            {QStringLiteral("invoices")});
    AccountsReceivableScreen* screen = showScreen();

    ASSERT_EQ(screen->shown().size(), 1u);
    // The settled invoice is not counted here; it appears under group 1, so one customer can be
    // listed in both groups.
    EXPECT_EQ(screen->shown()[0].invoiceCount, 2);
    EXPECT_EQ(DebtorGridView::debtText(screen->shown()[0], true), QStringLiteral("Deuda: ₡150.50"));
    EXPECT_EQ(DebtorGridView::badgeText(2), QStringLiteral("2 facturas"));
    EXPECT_EQ(count(screen), QStringLiteral("Clientes con saldo pendiente: 1"));
    screen->selectGroup(1);
    ASSERT_EQ(screen->shown().size(), 1u);
    EXPECT_EQ(DebtorGridView::badgeText(screen->shown()[0].invoiceCount), QStringLiteral("1 factura"));
    // With false as second argument the text reads zero, although the debtor's amount is 120.
    EXPECT_EQ(DebtorGridView::debtText(screen->shown()[0], false), QStringLiteral("Deuda: ₡0.00"));
    EXPECT_DOUBLE_EQ(screen->shown()[0].amount, 120.0);  // what the details are opened with
    EXPECT_EQ(count(screen), QStringLiteral("Historial de créditos liberados: 1"));

    screen->openDetails(screen->shown()[0]);
    auto* details = qobject_cast<DebtorDetailsDialog*>(topDialog());
    ASSERT_NE(details, nullptr);
    // The total repeats the amount of the debtor handed in, 120, and not the 150.50 still owed.
    EXPECT_EQ(details->findChild<QLabel*>(QStringLiteral("debtorTotal"))->text(),
              QStringLiteral("Deuda Total: ₡120.00"));
    // The dialog shows two cards although the debtor it was opened with counts one invoice.
    EXPECT_TRUE(details->invoiceCards().size() == 2u);
}

TEST_F(AccountsReceivableScreenTest, PayingTheWholeBalanceMovesTheDebtorToTheFinishedGroup) {
    openRegister();
    const qint64 sale = creditSale(customer(QStringLiteral("Ana Mora")), 640.0);
    AccountsReceivableScreen* screen = showScreen();
    ASSERT_EQ(screen->shown().size(), 1u);
    payThroughDialog(sale, QStringLiteral("640"), cash);
    // The screen is already open here, so it has to follow the payment by itself; nothing rebuilds
    // it.
    waitForReceivables();
    EXPECT_TRUE(screen->shown().empty());
    EXPECT_TRUE(visible(screen, "emptyDebtorsState"));
    screen->selectGroup(1);
    ASSERT_EQ(screen->shown().size(), 1u);
    EXPECT_EQ(screen->shown()[0].name, QStringLiteral("Ana Mora"));
}

TEST_F(AccountsReceivableScreenTest, VoidedSalesAndNamesBeyondTheFirstPage) {
    openRegister();
    // Numbers are padded to two digits, "Cliente 00" to "Cliente 54", so all of them sort before
    // "Zulema Castro". Her name is found only if the lookup goes past the first page of customers.
    for (int i = 0; i < 55; ++i) customer(QStringLiteral("Cliente %1").arg(i, 2, 10, QChar(u'0')));
    const qint64 last = customer(QStringLiteral("Zulema Castro"));
    const qint64 voided = creditSale(customer(QStringLiteral("Beto Vargas")), 300.0);
    creditSale(last, 450.0);
    // Voided before the screen opens, so Beto must be missing from the first load and not just
    // removed later.
    voidSale(voided);
    AccountsReceivableScreen* screen = showScreen();
    EXPECT_EQ(names(screen), QStringList{QStringLiteral("Zulema Castro")});
    screen->selectGroup(1);
    EXPECT_TRUE(screen->shown().empty());  // the voided sale was never a debt
    EXPECT_TRUE(visible(screen, "emptyDebtorsState"));
}

TEST_F(AccountsReceivableScreenTest, ACashSaleLeavesTheLedgerAsItWas) {
    openRegister();
    const qint64 ana = customer(QStringLiteral("Ana Mora"));
    creditSale(ana, 5000.0);
    waitForReceivables();
    int published = 0;
    // Connected only after the first credit sale has been loaded, so the counter starts from a
    // ledger at rest.
    QObject::connect(&receivables(), &NotifierBase::changed, [&] { ++published; });
    sell({}, {paid(cash, 1000.0)});
    waitForReceivables();
    EXPECT_EQ(published, 0);

    creditSale(ana, 700.0);
    waitForReceivables();
    // Only asks for some change, since one sale may publish more than once.
    EXPECT_GT(published, 0);
    ASSERT_TRUE(receivables().state().isData());
    // The credit sales of 5000 and 700; the cash sale between them adds no invoice to the ledger.
    EXPECT_EQ(receivables().state().value()->invoices.size(), 2u);
}

TEST_F(AccountsReceivableScreenTest, SearchAndColumns) {
    openRegister();
    creditSale(customer(QStringLiteral("maría fernández")), 100.0);
    creditSale(customer(QStringLiteral("Luis Rojas")), 100.0);
    AccountsReceivableScreen* screen = showScreen();
    // Case is ignored for accented letters too, and a match may start in the middle of a word.
    // When both are listed, the order is not alphabetical, which would put Luis first.
    const std::pair<const char*, QStringList> searches[] = {
        {"MARÍA", {QStringLiteral("maría fernández")}},
        {"ojas", {QStringLiteral("Luis Rojas")}},
        {"", {QStringLiteral("maría fernández"), QStringLiteral("Luis Rojas")}},
    };
    for (const auto& [text, listed] : searches) {
        screen->setSearch(QString::fromUtf8(text));
        EXPECT_EQ(names(screen), listed) << text;
    }
    screen->setSearch(QStringLiteral("pedro"));
    EXPECT_TRUE(visible(screen, "receivablesNoMatch"));
    EXPECT_EQ(count(screen), QStringLiteral("Clientes con saldo pendiente: 0"));

    screen->setSearch({});
    // Pairs of viewport width and expected number of columns.
    const std::pair<int, int> widths[] = {{500, 1}, {800, 3}, {1001, 4}};
    for (const auto& [width, columns] : widths) {
        // The page's margins and the scroll bar take the rest of the window.
        const int extra = window->width() - screen->grid()->viewport()->width();
        window->resize(width + extra, 800);
        settle();
        // The column count means something only if the viewport got exactly the width asked for,
        // so a mismatch ends the test.
        ASSERT_EQ(screen->grid()->viewport()->width(), width);
        EXPECT_EQ(screen->grid()->columns(), columns) << width;
    }
}

TEST_F(AccountsReceivableScreenTest, TheBannerShowsWhileCreditSalesAreOffAndTheDebtsStayListed) {
    openRegister();
    creditSale(customer(QStringLiteral("Ana Mora")), 100.0);
    AccountsReceivableScreen* screen = showScreen();
    // The settings load separately from the receivables, and the value read further down is there
    // only once they are data.
    test_support::advanceUntil(timers, [&] { return context.read(billingSettingsProvider).state().isData(); });
    settle();
    EXPECT_TRUE(visible(screen, "creditDisabledBanner"));
    EXPECT_EQ(screen->shown().size(), 1u);
    // Starts from a copy of the current settings, so that the save changes this one switch and
    // keeps the others.
    BillingSettingsModel settings = *context.read(billingSettingsProvider).state().value();
    settings.enableCreditSales = true;
    ASSERT_TRUE(context.read(billingSettingsProvider).saveSettings(settings).ok());
    settle();
    EXPECT_FALSE(visible(screen, "creditDisabledBanner"));
    // The switch governs the banner only; debts that exist stay listed either way.
    EXPECT_EQ(screen->shown().size(), 1u);
}

TEST_F(AccountsReceivableScreenTest, NoCreditSalesShowsAllClearInBothGroups) {
    openRegister();
    // A cash sale is made first, so the groups are empty because nothing is owed and not because
    // nothing was sold.
    sell({}, {paid(cash, 500.0)});
    AccountsReceivableScreen* screen = showScreen();
    for (int group : {0, 1}) {
        screen->selectGroup(group);
        EXPECT_TRUE(visible(screen, "emptyDebtorsState")) << group;
    }
}

}  // namespace
