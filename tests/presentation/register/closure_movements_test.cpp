// The register's movement list: which rows it builds and how they read, the
// dialog of all movements with its filter, a withdrawal's personal-expense
// mark and the reprint of a voucher.

#include "presentation/screens/register/closure_movements/closure_movements.h"
#include "presentation/register/cash_screens_fixture.h"
#include "presentation/screens/register/cash_movements/personal_expense_toggle.h"
#include "presentation/screens/register/closure_movements/closure_movement_rows.h"
#include "presentation/screens/register/closure_movements/closure_movements_modal.h"
#include "presentation/screens/register/closure_movements/movement_item.h"
#include "presentation/screens/register/closure_movements/personal_expense_editor.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Tests that need the screen build the real panel over the scene's data and read it back through
// its row widgets. The pure row tests go through listed() and stored() and need no window.
class ClosureMovementsTest : public CashScreensTest {
protected:
    // Open dialogs are closed and their queued work run here, while the base fixture's members
    // still exist. A derived destructor's body runs before those members are destroyed.
    ~ClosureMovementsTest() override {
        host->closeAll();
        settle();
    }
    // The panel in the window, once its lists have arrived.
    ClosureMovements* panel() {
        // The layout hands the panel to the window as its child, so the window deletes it and the
        // tests keep a plain pointer.
        auto* shown = new ClosureMovements(registerScreenDeps(context));
        window->layout()->addWidget(shown);
        window->show();
        // The panel is the newest child and would lie above the dialogs and messages. The order
        // matters: the host goes above the panel, then the toast above the host.
        host->raise();
        toast->raise();
        // The lists reach the panel over several event loop turns. A test that read the rows
        // before the day's invoices have data could see a shorter list, so the helper waits for
        // that stream and settles once more.
        for (int turn = 0; turn < 5; ++turn) settle();
        test_support::advanceUntil(timers, [&] { return context.read(todayInvoicesStreamProvider).state().isData(); });
        settle();
        return shown;
    }
    // Joins title and amount with one space, so "Venta + ₡4000.00" is the title "Venta" and the
    // amount "+ ₡4000.00". The gap after the sign comes from the panel's variant; the dialog's
    // variant writes "+₡4000.00".
    static QStringList listed(const std::vector<ClosureMovementRow>& rows, MovementItemVariant variant) {
        QStringList out;
        for (const ClosureMovementRow& row : rows) {
            const MovementItemLook shown = movementItemLook(row, variant, QStringLiteral("₡"));
            out << shown.title + u' ' + shown.amountText;
        }
        return out;
    }
    // Row widgets in child order, which the tests take as display order when they ask for front()
    // and back(). isVisibleTo leaves out rows hidden inside the given widget, even when that
    // widget itself is not on screen.
    std::vector<MovementItem*> items(QWidget* in) const {
        std::vector<MovementItem*> out;
        for (MovementItem* item : in->findChildren<MovementItem*>())
            if (item->isVisibleTo(in)) out.push_back(item);
        return out;
    }
    // Beto's withdrawal for lunch, as the panel lists it.
    MovementItem* betosLunch(QWidget* in) const {
        for (MovementItem* item : items(in))
            if (item->row().id == scene.betoMovements.front() && item->row().type == QLatin1String("retiro"))
                return item;
        return nullptr;
    }
    // The panel in the window and the detail of Beto's lunch open over it.
    PersonalExpenseEditor* openLunchDetail() {
        // Returns null when the row is missing, so the caller's ASSERT fails in place of a crash
        // on the click.
        MovementItem* lunch = betosLunch(panel());
        if (!lunch) return nullptr;
        click(lunch);
        return inDialog<PersonalExpenseEditor>("personalExpenseEditor");
    }
    // The description stays optional, since none and an empty one lead to different rows. Every
    // movement made here gets the same time, 9:30; a test that depends on the order has to move
    // the dates apart.
    static CashMovementModel stored(QString type, double amount, std::optional<QString> description) {
        CashMovementModel m;
        m.id = 40;
        m.closureId = 3;
        m.methodName = QStringLiteral("Efectivo");
        m.amount = amount;
        m.type = std::move(type);
        m.description = std::move(description);
        m.date = QDateTime(QDate(2024, 5, 10), QTime(9, 30));
        return m;
    }
};

// Calls the row builder on hand-made models, without panel or database. Three movements, one sale
// and the opening make five rows, newest first.
TEST_F(ClosureMovementsTest, RowsPerKindAndHowEachVariantReadsThem) {
    FiscalClosureModel closure;
    closure.id = 3;
    closure.startDateTime = QDateTime(QDate(2024, 5, 10), QTime(7, 0));
    closure.openingAmount = 20000;
    WorkShiftModel shift;
    shift.id = 8;
    shift.fiscalClosureId = 3;
    shift.startTime = QDateTime(QDate(2024, 5, 10), QTime(8, 0));
    shift.openingAmount = 5000;
    InvoiceModel voided;
    voided.id = 11;
    voided.fiscalCloseId = 3;
    voided.workShiftId = 8;
    voided.date = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
    voided.total = 4000;
    voided.status = QStringLiteral("voided");
    // Differs from the first invoice in its closure alone. A single "Venta" in the expected lists
    // thus proves that sales of another closure are left out, while a voided sale of this closure
    // is still listed.
    InvoiceModel elsewhere = voided;
    elsewhere.fiscalCloseId = 2;
    const std::vector<InvoiceModel> invoices{voided, elsewhere};
    // Covers the stored types and both kinds of missing text: "withdraw" and "gasto" both read as
    // a withdrawal, "add" as an income. The stored minus turns into the sign of the amount text,
    // so -75.5 reads "- ₡75.50".
    std::vector<CashMovementModel> movements{stored(QStringLiteral("withdraw"), -500, std::nullopt),
                                             stored(QStringLiteral("gasto"), -75.5, QString()),
                                             stored(QStringLiteral("add"), 120, QStringLiteral("Cambio"))};
    // Gives every row its own time: income 9:32, withdrawal 9:31, "gasto" 9:30, sale 9:00, and the
    // opening at 7:00 or 8:00. The expected lists follow that order, not the order of the vector.
    movements[0].date = movements[0].date.addSecs(60);
    movements[2].date = movements[2].date.addSecs(120);
    // Puts the movements in the same shift as the sale, so the case with shifts on yields the same
    // four rows above the opening as the case without.
    movements[0].workShiftId = movements[1].workShiftId = movements[2].workShiftId = 8;

    // An empty list in a case means that this variant is not compared, not that no rows are
    // expected. The last case has two empty lists and relies on the checks of count and opening
    // date below.
    const struct {
        bool shifts;
        std::optional<WorkShiftModel> current;
        QStringList panel;
        QStringList dialog;
    } cases[] = {
        {false,
         shift,
         {"Ingreso de Dinero + ₡120.00", "Retiro de Dinero - ₡500.00", "Retiro de Dinero - ₡75.50", "Venta + ₡4000.00",
          "Apertura de Caja + ₡20000.00"},
         {"Ingreso de dinero +₡120.00", "Retiro de dinero -₡500.00", "Retiro de dinero -₡75.50",
          "Venta registrada +₡4000.00", "Apertura de caja ₡20000.00"}},
        {true,
         shift,
         {"Ingreso de Dinero + ₡120.00", "Retiro de Dinero - ₡500.00", "Retiro de Dinero - ₡75.50", "Venta + ₡4000.00",
          "Apertura de Caja + ₡5000.00"},
         {}},
        // Shifts on but no shift of the user's: the closure's opening.
        {true, std::nullopt, {}, {}},
    };
    for (const auto& c : cases) {
        ClosureMovementInputs inputs;
        inputs.openClosure = closure;
        inputs.shiftsEnabled = c.shifts;
        inputs.currentShift = c.current;
        inputs.invoices = &invoices;
        inputs.movements = &movements;
        const std::vector<ClosureMovementRow> rows = buildClosureMovementRows(inputs);
        if (!c.panel.isEmpty()) {
            EXPECT_EQ(listed(rows, MovementItemVariant::panel), c.panel) << c.shifts;
        }
        if (!c.dialog.isEmpty()) {
            EXPECT_EQ(listed(rows, MovementItemVariant::dialog), c.dialog);
        }
        ASSERT_EQ(rows.size(), 5u);
        // The opening follows the shift only when shifts are on and there is one. The first case
        // passes a shift with shifts off and still gets the closure's 7:00; the second gets 8:00;
        // the third falls back to 7:00.
        EXPECT_EQ(rows.back().date, c.current && c.shifts ? shift.startTime : closure.startDateTime);
        // A movement without a description is a manual one; an empty one stays empty.
        EXPECT_EQ(rows.at(1).description, QStringLiteral("Movimiento manual"));
        EXPECT_EQ(rows.at(2).description, QString());
        // Index 2 is the "gasto" movement of 9:30; its row carries the same type as a "withdraw".
        EXPECT_EQ(rows.at(2).type, QStringLiteral("retiro"));
    }

    // Still loading: only the opening. No closure: nothing at all.
    ClosureMovementInputs loading;
    // Invoices and movements are left unset, and the builder has to cope with that without reading
    // through them.
    loading.openClosure = closure;
    EXPECT_EQ(buildClosureMovementRows(loading).size(), 1u);
    EXPECT_TRUE(buildClosureMovementRows({}).empty());
}

// Switches the shift setting while the panel is on screen. The same widget has to change its title
// and its rows, without being built again.
TEST_F(ClosureMovementsTest, ThePanelListsTheClosureOrTheUsersShiftNewestFirst) {
    login(QStringLiteral("ana"));
    ClosureMovements* shown = panel();
    EXPECT_EQ(shown->title(), QStringLiteral("Movimientos Globales"));
    // Opening, six sales (the voided and the credit one among them), four movements.
    ASSERT_EQ(items(shown).size(), 11u);
    // The first and last row pin the order at both ends: the newest movement on top, the opening
    // at the bottom.
    EXPECT_EQ(items(shown).front()->amountText(), QStringLiteral("+ ₡200.00"));
    EXPECT_EQ(items(shown).back()->amountText(), QStringLiteral("+ ₡20000.00"));
    EXPECT_TRUE(shown->findChild<QPushButton*>(QStringLiteral("closureMovementsSeeAll"))->isVisible());

    ASSERT_TRUE(settings().updateEnableShifts(true).ok());
    settle();
    EXPECT_EQ(shown->title(), QStringLiteral("Movimientos (Turno)"));
    QStringList titles;
    // The row's amount has no sign: a withdrawal reads "retiro 1500", and its type tells the
    // direction. Anyone adding up rows has to look at the type.
    for (const ClosureMovementRow& row : shown->rows()) titles << row.type + u' ' + QString::number(row.amount);
    // Beto's sales and movements are not Ana's.
    EXPECT_EQ(titles, QStringList({"retiro 1500", "venta 4000", "venta 2500", "venta 2500", "ingreso 5000",
                                   "venta 3000", "apertura 20000"}));

    // A withdrawal stored now comes first, without a reload of its own.
    context.read(cashMovementProvider)
        .addMovement(scene.closure, QStringLiteral("Cambio"), false, scene.cash, -500.0, QStringLiteral("withdraw"));
    settle();
    EXPECT_EQ(items(shown).front()->amountText(), QStringLiteral("- ₡500.00"));
}

TEST_F(ClosureMovementsTest, WithoutAnOpenRegisterThePanelIsEmpty) {
    // Closed before the panel is built, so its first read already finds no open closure.
    db.connection().execute(QStringLiteral("UPDATE fiscal_closures SET status = 'closed'"));
    ClosureMovements* shown = panel();
    EXPECT_TRUE(shown->rows().empty());
    EXPECT_TRUE(shown->findChild<QLabel*>(QStringLiteral("closureMovementsEmpty"))->isVisible());
    EXPECT_FALSE(shown->findChild<QPushButton*>(QStringLiteral("closureMovementsSeeAll"))->isVisible());
}

// The panel and the dialog hold the full list of rows from the start and build the widgets page by
// page while the user scrolls. Both counts are compared here: rows() for the data, items() for the
// widgets.
TEST_F(ClosureMovementsTest, ADayOfManyRowsIsBuiltAScreenAtATimeInThePanelAndTheDialog) {
    login(QStringLiteral("ana"));
    constexpr int kPage = ClosureMovements::kRowPage;
    // Two pages of withdrawals on top of the scene's own rows, so that a third page is needed and
    // loading one more page is not enough to pass. They are stored before the panel is built.
    for (int i = 0; i < 2 * kPage; ++i)
        context.read(cashMovementProvider)
            .addMovement(scene.closure, QStringLiteral("Cambio"), false, scene.cash, -1.0 - i,
                         QStringLiteral("withdraw"));
    ClosureMovements* shown = panel();
    const std::size_t all = shown->rows().size();
    ASSERT_GT(all, std::size_t(2 * kPage));
    EXPECT_EQ(items(shown).size(), std::size_t(kPage));

    // Jumps to the bottom and settles, which makes the list build its next rows. The maximum is
    // read again on every pass because it grows with the content. Ten passes are the limit, so a
    // list that stops growing fails the comparison and does not hang the test.
    const auto scrolledThrough = [&](QWidget* in, std::size_t wanted) {
        QScrollBar* bar = in->findChild<QScrollArea*>()->verticalScrollBar();
        for (int pass = 0; pass < 10 && items(in).size() < wanted; ++pass) {
            bar->setValue(bar->maximum());
            settle();
        }
        return items(in).size();
    };
    EXPECT_EQ(scrolledThrough(shown, all), all);
    // The opening is the oldest row, so it is last only if later pages are added below the earlier
    // ones.
    EXPECT_EQ(items(shown).back()->amountText(), QStringLiteral("+ ₡20000.00"));

    click(shown->findChild<QPushButton*>(QStringLiteral("closureMovementsSeeAll")));
    auto* dialog = qobject_cast<ClosureMovementsModal*>(topDialog());
    ASSERT_NE(dialog, nullptr);
    settle();
    // The dialog counts its own pages: it starts with one, although the panel behind it has by now
    // built every row.
    EXPECT_EQ(items(dialog).size(), std::size_t(kPage));
    EXPECT_EQ(scrolledThrough(dialog, all), all);
}

TEST_F(ClosureMovementsTest, TheDialogFiltersByKindAndKeepsItsRows) {
    login(QStringLiteral("ana"));
    ClosureMovements* shown = panel();
    click(shown->findChild<QPushButton*>(QStringLiteral("closureMovementsSeeAll")));
    auto* all = qobject_cast<ClosureMovementsModal*>(topDialog());
    ASSERT_NE(all, nullptr);
    const struct {
        const char* chip;
        QStringList types;
    } cases[] = {
        {"Ventas", {"venta", "venta", "venta", "venta", "venta", "venta"}},
        {"Ingresos", {"ingreso", "ingreso", "apertura"}},
        {"Retiros", {"retiro", "retiro"}},
        {"Todos", {}},
    };
    for (const auto& c : cases) {
        // The chip's visible text is part of the button's object name, so renaming a chip also
        // breaks this lookup.
        click(all->findChild<QPushButton*>(QStringLiteral("closureMovementsFilter:") + QString::fromUtf8(c.chip)));
        EXPECT_EQ(all->filter(), QString::fromUtf8(c.chip));
        QStringList types;
        for (const ClosureMovementRow& row : all->shownRows()) types << row.type;
        if (!c.types.isEmpty()) {
            EXPECT_EQ(types, c.types) << c.chip;
        }
        // Compares widgets with rows, so a filter that changed the list but left old row widgets
        // visible would fail. Eleven rows fit in the first page, so no scrolling is needed.
        EXPECT_EQ(int(items(all).size()), int(all->shownRows().size())) << c.chip;
    }
    EXPECT_EQ(all->shownRows().size(), 11u);
    // A tap on the chip already chosen keeps it.
    click(all->findChild<QPushButton*>(QStringLiteral("closureMovementsFilter:Todos")));
    EXPECT_EQ(all->filter(), QStringLiteral("Todos"));

    // Later movements do not reach the open dialog.
    context.read(cashMovementProvider).addMovement(scene.closure, {}, false, scene.cash, 10.0, QStringLiteral("add"));
    settle();
    // The dialog works on the rows it was given when it opened; the panel's list may move on
    // behind it.
    EXPECT_EQ(all->shownRows().size(), 11u);

    ClosureMovementsModal empty(registerScreenDeps(context), {});
    // This dialog is not on screen, so isVisible() would be false whatever the label's state.
    // isHidden() reads the label's own state.
    EXPECT_FALSE(empty.findChild<QLabel*>(QStringLiteral("closureMovementsModalEmpty"))->isHidden());
}

// Takes one withdrawal through refusal, marking and unmarking. The steps depend on each other: the
// last part needs the mark that the second one stored.
TEST_F(ClosureMovementsTest, OnlyAUserWhoMayWithdrawChangesTheMark) {
    ASSERT_TRUE(settings().updatePersonalExpenseEnabled(true).ok());
    ClosureMovementRow row;
    row.type = QStringLiteral("retiro");
    row.id = scene.anaMovements.back();
    row.closureId = scene.closure;
    // Reads the column itself, so the checks see what was stored and not what the editor displays.
    const auto flagOf = [&] {
        return number(db.connection(),
                      QStringLiteral("SELECT is_personal_expense FROM cash_movements WHERE id = %1").arg(row.id));
    };

    login(QStringLiteral("ana"));
    // The editors are local objects with the window as parent. They are destroyed at the end of
    // the test, before the window, and take themselves off it, so nothing is deleted twice.
    PersonalExpenseEditor refused(registerScreenDeps(context), row, {}, window.get());
    window->layout()->addWidget(&refused);
    window->show();
    // Calls change() directly, which shows that the permission is checked there and not merely by
    // the switch. After the refusal both the editor's value and the stored flag are still off.
    refused.change(true);
    EXPECT_EQ(toastText(), QStringLiteral("No tiene permiso para modificar retiros."));
    EXPECT_FALSE(refused.value());
    EXPECT_EQ(flagOf(), 0);

    // The user logs in again after the grant, so that the next editor is built under a session
    // with the new permission.
    grant(scene.ana, {QStringLiteral("caja.retirar")});
    login(QStringLiteral("ana"));
    bool reported = false;
    // The callback gets the new value after a change. The other editors pass none, and
    // marked.change(false) below shows that a change works without it.
    PersonalExpenseEditor editor(
        registerScreenDeps(context), row, [&](bool value) { reported = value; }, window.get());
    window->layout()->addWidget(&editor);
    click(editor.findChild<PersonalExpenseToggle*>());
    EXPECT_TRUE(editor.value());
    EXPECT_TRUE(reported);
    EXPECT_EQ(flagOf(), 1);
    EXPECT_EQ(toastText(), QStringLiteral("Retiro marcado como gasto personal."));

    // With the setting off a marked withdrawal still shows its editor;
    // unmarking it hides the editor.
    ASSERT_TRUE(settings().updatePersonalExpenseEnabled(false).ok());
    // The row is a copy made by hand and does not follow the database. It has to be brought in
    // line with the flag stored above before the next editor reads it.
    row.personalExpense = true;
    PersonalExpenseEditor marked(registerScreenDeps(context), row, {}, window.get());
    window->layout()->addWidget(&marked);
    EXPECT_FALSE(marked.isHidden());
    marked.change(false);
    EXPECT_EQ(flagOf(), 0);
    EXPECT_TRUE(marked.isHidden());
    EXPECT_EQ(toastText(), QStringLiteral("Retiro ya no está marcado como gasto personal."));
    row.personalExpense = false;
    // Setting off and no mark: the editor is hidden from the start. Compare the marked one above,
    // which was visible under the same setting.
    EXPECT_TRUE(PersonalExpenseEditor(registerScreenDeps(context), row).isHidden());
}

// Ana is logged in and reprints a withdrawal that Beto made, so a voucher filled from the current
// session would show up in the user and shift checks.
TEST_F(ClosureMovementsTest, TheReprintIsTheFirstVoucherAgain) {
    login(QStringLiteral("ana"));
    ClosureMovements* shown = panel();
    MovementItem* lunch = betosLunch(shown);
    ASSERT_NE(lunch, nullptr);
    EXPECT_TRUE(lunch->findChild<QLabel*>(QStringLiteral("movementItemPersonal")));

    click(lunch);
    ASSERT_TRUE(inDialog<QLabel>("movementDetailAmount"));
    EXPECT_EQ(inDialog<QLabel>("movementDetailTitle")->text(), QStringLiteral("Retiro de efectivo"));
    // The detail displays the amount without a sign, while the voucher must carry -800 again. The
    // reprint therefore cannot take its amount from the displayed text.
    EXPECT_EQ(inDialog<QLabel>("movementDetailAmount")->text(), QStringLiteral("₡800.00"));
    EXPECT_EQ(inDialog<QLabel>("movementDetailDescription")->text(), QStringLiteral("Almuerzo"));
    EXPECT_TRUE(inDialog<PersonalExpenseEditor>("personalExpenseEditor"));
    click(inDialog<QPushButton>("movementDetailReprint"));
    // The printer is reached after queued and timed work, so time is advanced by hand until
    // something is printed. The settle after it gives a second print the chance to appear before
    // the count is checked.
    test_support::advanceUntil(timers, [&] { return !printer.printed.empty(); });
    settle();
    ASSERT_EQ(printer.printed.size(), 1u);
    const CashMovementModel& voucher = printer.printed.front();
    // Beto's withdrawal in Beto's shift, negative as the first voucher had it.
    EXPECT_EQ(voucher.userId, scene.beto);
    EXPECT_EQ(voucher.workShiftId, scene.betoShift);
    EXPECT_EQ(voucher.amount, -800.0);
    EXPECT_EQ(voucher.type, QStringLiteral("withdraw"));
    EXPECT_TRUE(voucher.isPersonalExpense);
    EXPECT_EQ(toastText(), QStringLiteral("Reimprimiendo movimiento..."));

    // The dialog's variant has no editor; sales open nothing.
    ClosureMovementsModal all(registerScreenDeps(context), shown->rows());
    // This dialog is built directly and not through the host, so the count stays 0 unless a click
    // opens something. It also shows that the earlier detail is gone by now.
    for (MovementItem* item : all.findChildren<MovementItem*>()) {
        if (item->row().type == QLatin1String("venta")) {
            click(item);
            EXPECT_EQ(host->count(), 0);
        }
    }
}

// The detail must not depend on the row it was opened from, since the list may replace its rows
// while the detail is open. The lunch starts out marked, so the click takes the mark off and the
// voucher has to say so.
TEST_F(ClosureMovementsTest, TheReprintRightAfterChangingTheMarkPrintsTheVoucher) {
    ASSERT_TRUE(settings().updatePersonalExpenseEnabled(true).ok());
    grant(scene.ana, {QStringLiteral("caja.retirar")});
    login(QStringLiteral("ana"));
    auto* editor = openLunchDetail();
    ASSERT_TRUE(editor);
    // The stored change reloads the list underneath the open detail.
    click(editor->findChild<PersonalExpenseToggle*>());
    // Lets the reload finish before the reprint; otherwise the row under the detail might still be
    // the old one and the test would prove nothing.
    for (int turn = 0; turn < 5; ++turn) settle();
    click(inDialog<QPushButton>("movementDetailReprint"));
    test_support::advanceUntil(timers, [&] { return !printer.printed.empty(); });
    settle();
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.front().id, scene.betoMovements.front());
    EXPECT_FALSE(printer.printed.front().isPersonalExpense);
    EXPECT_EQ(toastText(), QStringLiteral("Reimprimiendo movimiento..."));
}

TEST_F(ClosureMovementsTest, TheDetailDrawsThePersonalExpenseSwitchWithItsLabel) {
    login(QStringLiteral("ana"));
    auto* editor = openLunchDetail();
    ASSERT_TRUE(editor);
    for (int turn = 0; turn < 5; ++turn) settle();
    // A second of manual time, so that timed changes from opening the dialog are over before the
    // picture is taken.
    timers.advance(std::chrono::milliseconds(1000));
    settle();
    auto* toggle = editor->findChild<QAbstractButton*>(QStringLiteral("personalExpenseToggle"));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->text(), QStringLiteral("¿ES UN GASTO PERSONAL?"));
    // What the window shows where the switch is: its tile, box and label,
    // not the dialog's plain background.
    const QImage screen = window->grab().toImage();
    // The switch sits deep inside the dialog, so its corner is translated to window coordinates
    // before the picture is read there.
    const QRect area(toggle->mapTo(window.get(), QPoint(0, 0)), toggle->size());
    ASSERT_FALSE(area.isEmpty());
    QSet<QRgb> colours;
    // Every second pixel in both directions is enough to count colours. QRect's bottom() and
    // right() are the last pixels inside, hence the <=.
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) colours.insert(screen.pixel(x, y));
    // A plain background would give one colour; smoothed text on a tile with a box gives many. The
    // limit of 8 leaves room for changes of theme.
    EXPECT_GT(colours.size(), 8);
}

}  // namespace
