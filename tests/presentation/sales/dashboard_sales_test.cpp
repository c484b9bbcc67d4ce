/*
 * Exercises the sales part of the home dashboard through real widgets: totals, table rows, payment
 * chips, the void button with its password dialog, the column layout and the detail side sheet. A
 * test normally opens a register and stores sales through the inherited helpers, then builds the
 * page and reads what the widgets report or clicks inside them. Dialogs, toasts and animations are
 * awaited by advancing the fixture's timers until a condition holds. Results are checked both on
 * screen and in the stored status of the sale, so a message without its write, or the reverse, is
 * noticed.
 */
#include "presentation/sales/sales_fixture.h"
#include "presentation/screens/home/home_screen_deps.h"
#include "presentation/screens/widgets/home/sale_detail_panel.h"
#include "presentation/screens/widgets/home/sale_void_flow.h"
#include "presentation/screens/widgets/home/summary_section.h"
#include "presentation/screens/widgets/home/ventas_table.h"
#include "presentation/widgets/common/side_sheet.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace {

class DashboardSalesTest : public SalesTest {
protected:
    // A small page holding just the summary and the table, built from the same context so both
    // show the same sales. The page is their Qt parent, so deleting it deletes them too and the
    // two pointers die with it.
    struct Dashboard : QWidget {
        explicit Dashboard(AppContext& context) {
            auto* column = new QVBoxLayout(this);
            summary = new SummarySection(homeScreenDeps(context), this);
            table = new VentasTable(homeScreenDeps(context), this);
            column->addWidget(summary);
            // The stretch of 1 gives the table the height the summary leaves over.
            column->addWidget(table, 1);
        }
        SummarySection* summary;
        VentasTable* table;
    };

    // Call this after the sales are stored when the test expects them settled on screen. The
    // payment methods are read first, so the chips can find their names by the time the rows are
    // drawn.
    Dashboard* dashboard() {
        context.read(paymentMethodProvider);
        Dashboard* page = show<Dashboard>();
        settleLoads();
        return page;
    }
    // Lets the rows ask for their payments and take them.
    void settleLoads() {
        // Painting a row is what triggers its payment request, and settling delivers the answer,
        // which needs another paint to be seen. One pass is therefore not enough, and four leave
        // room for follow-up requests.
        for (int i = 0; i < 4; ++i) {
            window->repaint();
            settle();
        }
    }
    // Finds the row by invoice id because the table puts the newest sale first, so the order of
    // selling is not the order of the rows. An id that is not listed gives -1, which the callers
    // pass on unchecked.
    int rowOf(VentasTable* table, qint64 invoiceId) {
        for (int r = 0; r < table->model()->rowCount(); ++r)
            if (table->model()->invoiceAt(r).id == invoiceId) return r;
        return -1;
    }
    // The rectangle must be in viewport coordinates, as the click goes to the viewport and not to
    // the view around it. The buttons are reached by position, through rectangles the table itself
    // reports.
    void clickAt(VentasTable* table, const QRect& rect) {
        QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, rect.center());
        settle();
    }
    QPushButton* dialogButton(const char* name) { return inDialog<QPushButton>(name); }
};

// The sum is 1500 + 300 = 1800: the voided 700 is left out of the money while its sale stays in
// the count of 3 and keeps its row.
TEST_F(DashboardSalesTest, VoidedSalesLeaveTheTotalButStillCount) {
    openRegister();
    sell({}, {paid(cash, 1500.0)});
    const qint64 voided = sell({}, {paid(cash, 700.0)});
    sell({}, {paid(card, 300.0)});
    voidSale(voided);
    Dashboard* page = dashboard();
    EXPECT_EQ(page->summary->salesText(), QStringLiteral("₡1,800.00"));
    EXPECT_EQ(page->summary->countText(), QStringLiteral("3"));
    ASSERT_EQ(page->table->shownState(), QStringLiteral("table"));
    ASSERT_EQ(page->table->model()->rowCount(), 3);
    const int row = rowOf(page->table, voided);
    EXPECT_EQ(page->table->voidToolTip(row), QStringLiteral("Ya anulada"));
    // Nothing is pending on a voided sale.
    EXPECT_EQ(page->table->paymentChips(row), QStringList{QStringLiteral("Anulada")});
    // Same second: the higher number first.
    EXPECT_EQ(page->table->model()->invoiceAt(0).id, 3);
}

// Three sales cover the row texts: one paid with two methods, one on credit with an advance, and
// one on credit with nothing paid yet.
TEST_F(DashboardSalesTest, RowsShowLinesChipsCreditAdvanceAndCashier) {
    openRegister();
    storedProduct(7, QStringLiteral("Pan"));
    const qint64 eighteen =
        db.paymentMethodDao().insertPaymentMethod({0, QStringLiteral("Transferencia SINP"), true, false});
    const qint64 nineteen =
        db.paymentMethodDao().insertPaymentMethod({0, QStringLiteral("Transferencia SINPE"), true, false});
    // Guards the premise of the test: one name is exactly 18 characters long and is shown whole,
    // the other has 19 and loses its last two letters to a period.
    ASSERT_EQ(QStringLiteral("Transferencia SINP").size(), 18);
    const qint64 plain = sell({{7, 2}}, {paid(eighteen, 1000.0), paid(nineteen, 1000.0)});
    const qint64 credit = sell({{7, 5}}, {paid(cash, 3000.0)}, 1, true);
    const qint64 noAdvance = sell({{7, 1}}, {}, 1, true);
    Dashboard* page = dashboard();
    VentasTable* table = page->table;

    const int a = rowOf(table, plain);
    EXPECT_EQ(table->detailLines(a), QStringList{QStringLiteral("2x Pan")});
    EXPECT_EQ(table->paymentChips(a),
              (QStringList{QStringLiteral("Transferencia SINP"), QStringLiteral("Transferencia SIN.")}));
    EXPECT_EQ(table->cashierText(a), QStringLiteral("admin"));
    const int b = rowOf(table, credit);
    // Five units come to 5,000 and the advance of 3000 follows in parentheses. The advance also
    // gives the chip its method, prefixed to mark the credit.
    EXPECT_EQ(table->totalText(b), QStringLiteral("₡5,000.00 (3000)"));
    EXPECT_EQ(table->paymentChips(b), QStringList{QStringLiteral("Crédito Efectivo")});
    const int c = rowOf(table, noAdvance);
    // With no advance the parentheses disappear, and the chip says pending instead of naming a
    // method.
    EXPECT_EQ(table->totalText(c), QStringLiteral("₡1,000.00"));
    EXPECT_EQ(table->paymentChips(c), QStringList{QStringLiteral("Pend.")});
    // Each sale's payments were read once, however often the rows were drawn.
    EXPECT_EQ(context.read(paymentProvider).state().paymentsByInvoice.size(), 3u);
}

// The limit of 18 applies to the finished text, period and credit prefix included. "Crédito
// Transferencia" has 21 characters, so 17 are kept and a period makes 18, while "Crédito Tarjeta"
// has 15 and stays whole. A method without a name falls back to its number, 42 here.
TEST_F(DashboardSalesTest, ChipTextsAreCutBeyondEighteenCharacters) {
    const struct {
        std::optional<QString> name;
        bool credit;
        QString shown;
    } cases[] = {
        {QStringLiteral("123456789012345678"), false, QStringLiteral("123456789012345678")},
        {QStringLiteral("1234567890123456789"), false, QStringLiteral("12345678901234567.")},
        {std::nullopt, false, QStringLiteral("M-42")},
        {QStringLiteral("Tarjeta"), true, QStringLiteral("Crédito Tarjeta")},
        {QStringLiteral("Transferencia"), true, QStringLiteral("Crédito Transfere.")},
    };
    // The expected text is printed on failure, since the loop would otherwise not tell which case
    // broke.
    for (const auto& c : cases) EXPECT_EQ(ventas::chipText(c.name, 42, c.credit), c.shown) << c.shown.toStdString();
}

// The seller sees a locked void button. A wrong password followed by cancel must leave the sale
// active, and the right one must lead on to the normal confirmation.
TEST_F(DashboardSalesTest, WithoutTheRightThePasswordOfAdminUnlocksTheVoid) {
    context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
    account(QStringLiteral("vendedor"));
    login(QStringLiteral("vendedor"));
    openRegister();
    const qint64 id = sell({}, {paid(cash, 1000.0)});
    Dashboard* page = dashboard();
    VentasTable* table = page->table;
    // There is a single sale, so row 0 is the one under test in the rest of the function.
    ASSERT_TRUE(table->voidLocked(0));
    EXPECT_EQ(table->voidToolTip(0), QStringLiteral("Sin permiso — toca para desbloquear"));

    // A wrong password, then the dialog closed: nothing voided.
    clickAt(table, table->voidRect(0));
    ASSERT_TRUE(inDialog<QLineEdit>("adminUnlockPassword"));
    inDialog<QLineEdit>("adminUnlockPassword")->setText(QStringLiteral("000000"));
    click(dialogButton("adminUnlockConfirm"));
    // The password check does not answer within the click, so the timers run until the error label
    // is there and visible. Cancelling earlier would not prove that the password had been refused.
    test_support::advanceUntil(timers, [&] {
        auto* error = inDialog<QLabel>("adminUnlockError");
        return error && error->isVisible();
    });
    click(dialogButton("adminUnlockCancel"));
    // The first dialog must be gone before the second click, or the lookups below could find the
    // old one's fields.
    test_support::advanceUntil(timers, [&] { return topDialog() == nullptr; });
    EXPECT_EQ(status(id), QStringLiteral("active"));

    // The right one, then the confirmation.
    clickAt(table, table->voidRect(0));
    inDialog<QLineEdit>("adminUnlockPassword")->setText(QString::fromLatin1(kPassword));
    click(dialogButton("adminUnlockConfirm"));
    // Unlocking does not void by itself: the confirmation has to appear and be clicked before the
    // status changes.
    test_support::advanceUntil(timers, [&] { return dialogButton("appDialogConfirm") != nullptr; });
    click(dialogButton("appDialogConfirm"));
    test_support::advanceUntil(timers, [&] { return status(id) == QStringLiteral("voided"); });
    settle();
    EXPECT_EQ(status(id), QStringLiteral("voided"));
    EXPECT_EQ(toastText(), QStringLiteral("Venta anulada correctamente"));
    // In the seller's name, no administrator session.
    EXPECT_EQ(context.read(authProvider).state().user->username, QStringLiteral("vendedor"));
    EXPECT_FALSE(context.read(authProvider).state().adminSessionUntil);
}

TEST_F(DashboardSalesTest, ASecondVoidFromAStaleRowSaysItWasVoidedAlready) {
    loginAsAdmin();
    openRegister();
    const qint64 id = sell({}, {paid(cash, 1000.0)});
    Dashboard* page = dashboard();
    // Copied by value before the void, so it still describes an active sale when the flow starts.
    // The flow still asks for confirmation, and the refusal arrives afterwards as a toast.
    const InvoiceModel stale = page->table->model()->invoiceAt(0);
    voidSale(id);
    // The row as another window still showed it.
    auto flow = runSaleVoidFlow(page->table, homeScreenDeps(context), stale);
    test_support::advanceUntil(timers, [&] { return dialogButton("appDialogConfirm") != nullptr; });
    click(dialogButton("appDialogConfirm"));
    test_support::advanceUntil(timers, [&] { return !toastText().isEmpty(); });
    EXPECT_EQ(toastText(), QStringLiteral("La venta #%1 ya estaba anulada.").arg(id));
}

// Down to the minimum the whole row is in view, its two buttons at the right
// edge (the dashboard of a 1024 px window leaves the table about 730 px);
// below it the table scrolls sideways.
TEST_F(DashboardSalesTest, ANarrowWindowKeepsTheButtonsInViewDownToTheMinimum) {
    openRegister();
    sell({}, {paid(cash, 1000.0)});
    Dashboard* page = dashboard();
    QTableView* view = page->table->view();
    window->resize(1280, 700);
    settle();
    // The viewport's width in a 1280 px window. The difference between the two stays constant, so
    // the loop can work back from a wanted viewport to a window: if this were 1260, a wanted 1000
    // would need 1280 - 260 = 1020 px.
    const int extra = view->viewport()->width();
    for (const int wanted : {1000, 730, VentasTable::kMinimumWidth, VentasTable::kMinimumWidth - 1}) {
        window->resize(1280 - (extra - wanted), 700);
        settle();
        // Stops here if the window could not take the computed size, because the checks below only
        // mean something at the exact width.
        ASSERT_EQ(view->viewport()->width(), wanted);
        int width = 0;
        for (int c = 0; c < VentasTableModel::columnCount_; ++c) width += view->columnWidth(c);
        // Down to the minimum the columns fill the viewport exactly; one pixel below it they keep
        // the minimum width and the sideways scroll bar gets a range.
        EXPECT_EQ(width, std::max(wanted, VentasTable::kMinimumWidth)) << wanted;
        EXPECT_EQ(view->columnWidth(VentasTableModel::actionsColumn), VentasTable::kActionsWidth) << wanted;
        const bool scrolls = wanted < VentasTable::kMinimumWidth;
        EXPECT_EQ(view->horizontalScrollBar()->maximum() > 0, scrolls) << wanted;
        // Once the table scrolls, the buttons at the right edge may lie outside the viewport, so
        // their position is not checked.
        if (scrolls) continue;
        const QRect shown = view->viewport()->rect();
        EXPECT_TRUE(shown.contains(page->table->viewRect(0)) && shown.contains(page->table->voidRect(0))) << wanted;
        // "Ver" clears the cashier's column.
        EXPECT_GE(page->table->viewRect(0).left(), view->columnViewportPosition(VentasTableModel::actionsColumn) + 8)
            << wanted;
    }
}

// The same page goes from "noClosure" to "empty" when the register opens, without being built
// again: the table has to follow the change by itself.
TEST_F(DashboardSalesTest, TheTableSaysWhenNoRegisterIsOpenOrNothingWasSold) {
    Dashboard* page = dashboard();
    EXPECT_EQ(page->table->shownState(), QStringLiteral("noClosure"));
    openRegister();
    settleLoads();
    EXPECT_EQ(page->table->shownState(), QStringLiteral("empty"));
}

TEST_F(DashboardSalesTest, TheDetailPanelTakesItsShareOfTheWindow) {
    // The two widths sit on either side of a breakpoint. At 899 the panel takes 85 percent, 764.15
    // cut to 764, and at 900 it drops to 360.
    EXPECT_EQ(saleDetailWidth(899), int(899 * 0.85));
    EXPECT_EQ(saleDetailWidth(900), 360);

    loginAsAdmin();
    openRegister();
    storedProduct(7, QStringLiteral("Pan"));
    QVariantMap cashPaid = paid(cash, 5000.0);
    // The change is set on the payment so that its label in the panel has an amount to show.
    cashPaid.insert(QStringLiteral("changeGiven"), 1000.0);
    const qint64 id = sell({{7, 4}}, {cashPaid});
    for (int windowWidth : {899, 900}) {
        window->resize(windowWidth, 700);
        Dashboard* page = dashboard();
        clickAt(page->table, page->table->viewRect(0));
        test_support::advanceUntil(timers, [&] { return topDialog() != nullptr; });
        auto* sheet = qobject_cast<SideSheet*>(topDialog());
        ASSERT_TRUE(sheet);
        // The panel slides in, so the test waits until its right edge meets the sheet's before
        // measuring anything.
        test_support::advanceUntil(
            timers, [&] { return sheet->panel()->x() + sheet->panel()->width() == sheet->width(); },
            std::chrono::seconds(2));
        EXPECT_EQ(sheet->panel()->width(), saleDetailWidth(windowWidth)) << windowWidth;
        auto* panel = sheet->findChild<SaleDetailPanel*>();
        ASSERT_TRUE(panel);
        // The panel opens before its payments have been read, and the change shown below comes
        // from them.
        test_support::advanceUntil(timers, [&] { return !panel->payments().empty(); });
        EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("saleDetailTitle"))->text(),
                  QStringLiteral("Venta #%1").arg(id));
        EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("saleDetailChange"))->text(), QStringLiteral("₡1,000.00"));
        EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("saleDetailLineName"))->text(), QStringLiteral("Pan"));
        click(panel->findChild<QPushButton*>(QStringLiteral("saleDetailClose")));
        test_support::advanceUntil(timers, [&] { return topDialog() == nullptr; });
        // The next round builds its own page at the other width, and this one must not stay behind
        // it in the window.
        delete page;
    }
}

// Opens the panel directly instead of through the table, then uses its reprint and void buttons on
// the same sale in turn.
TEST_F(DashboardSalesTest, TheDetailPanelReprintsAndVoids) {
    loginAsAdmin();
    openRegister();
    const qint64 id = sell({}, {paid(cash, 2000.0)});
    Dashboard* page = dashboard();
    showEditModal(page, homeScreenDeps(context), page->table->model()->invoiceAt(0));
    test_support::advanceUntil(timers, [&] { return topDialog() != nullptr; });
    auto* panel = topDialog()->findChild<SaleDetailPanel*>();
    ASSERT_TRUE(panel);
    // Both providers are read before the reprint is asked for, so they already exist when the
    // click needs them.
    context.read(billingSettingsProvider);
    context.read(billingPreviewProvider);
    click(panel->findChild<QToolButton*>(QStringLiteral("saleDetailReprint")));
    test_support::advanceUntil(timers, [&] { return !printer.jobs.empty(); });
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].invoice.id, id);
    // No printer is chosen yet: the cashier is told why no paper comes out.
    EXPECT_EQ(toastText(), QStringLiteral("Seleccione una impresora de facturas en Ajustes para reimprimir."));

    click(panel->findChild<QPushButton*>(QStringLiteral("saleDetailVoid")));
    test_support::advanceUntil(timers, [&] { return dialogButton("appDialogConfirm") != nullptr; });
    click(dialogButton("appDialogConfirm"));
    // No dialog left means that the confirmation and the side sheet beneath it have both closed,
    // so a finished void also closes the panel.
    test_support::advanceUntil(timers, [&] { return topDialog() == nullptr; });
    EXPECT_EQ(status(id), QStringLiteral("voided"));
    EXPECT_EQ(toastText(), QStringLiteral("Venta anulada correctamente"));
}

}  // namespace
