/*
 * Opens the customer picker through the awaited function the sales screen uses and checks its
 * search, selection, paging and answer. `open()` starts a coroutine that waits on the dialog and
 * then fills `answer` and sets `answered`. An answered dialog without a customer was dismissed, so
 * the tests look at both fields. A test that opens the dialog again resets `answered` first. The
 * matching and scrolling rules are tested as plain functions, with no dialog open.
 */
#include "customers_fixture.h"

#include "presentation/screens/customers/customer_modal.h"
#include "presentation/screens/sales/customer_pick_list.h"
#include "presentation/screens/sales/select_customer_dialog.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/widgets/forms/product_text_field.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

class SelectCustomerDialogTest : public CustomersTest {
protected:
    // The window has to be shown before a dialog opens, because the tests rely on focus,
    // visibility and row positions.
    SelectCustomerDialogTest() {
        loginAsAdmin();  // the form asks "clientes.agregar"
        window->show();
        settle();
    }
    // A coroutine may still be waiting on an open dialog, and it writes to this object's fields.
    // Closing the dialogs here lets it finish while those fields exist.
    ~SelectCustomerDialogTest() override {
        host->closeAll();
        settle();
    }
    // Opens the dialog the way the sales screen does and keeps its answer.
    SelectCustomerDialog* open() {
        // A QCoro task starts running at once, so `ask()` has already asked for the dialog when it
        // is stored. Keeping the task in `running` holds on to it while it waits.
        running.emplace(ask());
        settle();
        // Gives null when the dialog on top is of another type, which the tests would meet at
        // their first use of the pointer.
        return qobject_cast<SelectCustomerDialog*>(topDialog());
    }
    QCoro::Task<void> ask() {
        auto asked = showSelectCustomerDialog(window.get(), ventasScreenDeps(context));
        answer = co_await std::move(asked);
        // Tells a dismissed dialog from one still open, since `answer` is empty in both cases.
        answered = true;
    }
    // Arrows, Enter and Escape are all sent to the search field, which holds the focus while the
    // dialog is in use.
    void key(SelectCustomerDialog* dialog, Qt::Key pressed) {
        QTest::keyClick(dialog->searchField(), pressed);
        settle();
    }
    void search(SelectCustomerDialog* dialog, const QString& text) {
        type(dialog->searchField(), text);
        // Further pages arrive one event-loop turn after another.
        for (int turn = 0; turn < 20; ++turn) settle();
    }
    static std::vector<QString> names(const SelectCustomerDialog* dialog) {
        std::vector<QString> out;
        for (const CustomerModel& customer : dialog->listed()) out.push_back(customer.name);
        return out;
    }

    std::optional<QCoro::Task<void>> running;
    // Hides the base class's `answer(bool)`, so that helper cannot be called by its plain name in
    // these tests.
    std::optional<CustomerModel> answer;
    bool answered = false;
};

TEST_F(SelectCustomerDialogTest, NameEmailAndPhoneMatchButNotIdentification) {
    // "a m" matches across the blank in "Ana Mora" and "12-34" inside the phone. "10999" occurs
    // just in the identification and "san" just in the address, so neither field is searched.
    CustomerModel ana;
    ana.name = QStringLiteral("Ana Mora");
    ana.email = QStringLiteral("Ana.M@Correo.cr");
    ana.phone = QStringLiteral("8812-3456");
    ana.identification = QStringLiteral("109990777");
    ana.address = QStringLiteral("San José");
    const std::pair<const char*, bool> cases[] = {
        {"", true},      {"mora", true},   {"a m", true},  {"correo.cr", true},
        {"12-34", true}, {"10999", false}, {"san", false}, {"luis", false},
    };
    for (const auto& [query, listed] : cases)
        EXPECT_EQ(SelectCustomerDialog::matches(ana, QString::fromUtf8(query)), listed) << query;
}

TEST_F(SelectCustomerDialogTest, ScrollingKeepsTheSelectedRowInView) {
    const struct {
        // Rows are 76 high, and an empty target means no scrolling. Row 10 spans 760..836 and the
        // view at offset 500 shows 500..900, so it stays put. When scrolling is needed, 20 is left
        // free beyond the row.
        int index, visible, offset;
        std::optional<int> target;
    } cases[] = {
        {0, 400, 0, std::nullopt},
        {4, 400, 0, std::nullopt},  // 304..380 is in view
        {5, 400, 0, 76},            // 380 + 76 > 400: 380 - 400 + 76 + 20
        {2, 400, 200, 132},         // above the view: 152 - 20
        {10, 400, 500, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectCustomerDialog::scrollTargetFor(c.index, c.visible, c.offset), c.target) << c.index;
}

TEST_F(SelectCustomerDialogTest, FilteringAndTheArrows) {
    stored(10, QStringLiteral("Ana Mora"), QStringLiteral("ana@correo.cr"));
    stored(11, QStringLiteral("Beto"), {}, QStringLiteral("88887777"));
    stored(12, QStringLiteral("Carla"), {}, {}, QStringLiteral("109990777"));
    SelectCustomerDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(window->focusWidget(), dialog->searchField());
    // The list goes by name, not by id: the default customer has the lowest id but comes last.
    EXPECT_EQ(names(dialog), (std::vector<QString>{QStringLiteral("Ana Mora"), QStringLiteral("Beto"),
                                                   QStringLiteral("Carla"), QStringLiteral("Consumidor final")}));
    EXPECT_EQ(dialog->model()->contactOf(dialog->listed()[0]), QStringLiteral("ana@correo.cr"));
    EXPECT_EQ(dialog->model()->contactOf(dialog->listed()[1]), QStringLiteral("88887777"));
    // Carla has an identification but no email or phone, and the identification does not count as
    // a contact.
    EXPECT_EQ(dialog->model()->contactOf(dialog->listed()[2]), QStringLiteral("Sin contacto"));

    key(dialog, Qt::Key_Up);
    EXPECT_EQ(dialog->selectedIndex(), 0);
    // Six presses over four rows: the selection stops at the last one, 3, and does not wrap round.
    for (int i = 0; i < 6; ++i) key(dialog, Qt::Key_Down);
    EXPECT_EQ(dialog->selectedIndex(), 3);

    // A query of blanks counts as empty and lists everyone. A new search also puts the selection
    // back from 3 to the first row.
    search(dialog, QStringLiteral("   "));
    EXPECT_EQ(dialog->listed().size(), 4u);
    EXPECT_EQ(dialog->selectedIndex(), 0);
    // Blanks around the query are dropped here, unlike in the customer screen's filter, where a
    // leading blank counts.
    search(dialog, QStringLiteral(" 8888 "));
    EXPECT_EQ(names(dialog), (std::vector<QString>{QStringLiteral("Beto")}));
    search(dialog, QStringLiteral("10999"));
    EXPECT_TRUE(dialog->listed().empty());
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("selectCustomerEmpty"))->isVisible());
    // With nothing listed there is no row to move to or pick, so Enter must leave the dialog open
    // and unanswered.
    key(dialog, Qt::Key_Down);
    key(dialog, Qt::Key_Return);
    EXPECT_FALSE(answered);
    EXPECT_EQ(host->count(), 1);

    search(dialog, QStringLiteral("CORREO"));
    // `Key_Enter` is the keypad's key and `Key_Return` the main one; both have to pick.
    key(dialog, Qt::Key_Enter);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, 10);
    EXPECT_EQ(host->count(), 0);
}

TEST_F(SelectCustomerDialogTest, TheMouseMovesTheSelection) {
    stored(10, QStringLiteral("Ana"));
    stored(11, QStringLiteral("Beto"));
    SelectCustomerDialog* dialog = open();
    QListView* list = dialog->list();
    const QModelIndex second = list->model()->index(1, 0);
    const QPoint at = list->visualRect(second).center();
    // Sent straight to the viewport with no button held, so the result does not hang on where the
    // real pointer is.
    QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    settle();
    EXPECT_EQ(dialog->selectedIndex(), 1);
    key(dialog, Qt::Key_Return);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->name, QStringLiteral("Beto"));
}

TEST_F(SelectCustomerDialogTest, AClickPicksAndEscapeGivesNothing) {
    stored(10, QStringLiteral("Ana"));
    SelectCustomerDialog* dialog = open();
    QListView* list = dialog->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    settle();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->name, QStringLiteral("Ana"));

    // `answer` is left holding Ana on purpose of the check below: it is empty afterwards just
    // because the dismissed dialog has overwritten it.
    answered = false;
    dialog = open();
    key(dialog, Qt::Key_Escape);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer);

    answered = false;
    dialog = open();
    click(dialog->findChild<QWidget*>(QStringLiteral("selectCustomerClose")));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer);
}

TEST_F(SelectCustomerDialogTest, EveryStoredCustomerCanBeFound) {
    fill(120);
    // Makes 121 customers with the default one. Zoila sorts last, far beyond the first page of 50,
    // so the search must reach past the rows already read.
    stored(500, QStringLiteral("Zoila Vargas"));
    SelectCustomerDialog* dialog = open();
    EXPECT_EQ(dialog->listed().size(), 50u);
    EXPECT_TRUE(dialog->model()->hasMoreRow());
    search(dialog, QStringLiteral("zoila"));
    ASSERT_EQ(names(dialog), (std::vector<QString>{QStringLiteral("Zoila Vargas")}));
    EXPECT_FALSE(dialog->model()->hasMoreRow());
    key(dialog, Qt::Key_Return);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, 500);
}

TEST_F(SelectCustomerDialogTest, TheLastRowInViewReadsTheNextPage) {
    fill(70);
    SelectCustomerDialog* dialog = open();
    ASSERT_EQ(dialog->listed().size(), 50u);
    QListView* list = dialog->list();
    // Brings the last of the 50 rows read into view, which fetches the other 20.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    for (int turn = 0; turn < 5; ++turn) settle();
    EXPECT_EQ(dialog->listed().size(), 70u);
    EXPECT_FALSE(dialog->model()->hasMoreRow());
}

TEST_F(SelectCustomerDialogTest, NuevoClienteNarrowsTheListToTheNewCustomer) {
    fill(80);
    clock.set(QDateTime(QDate(2025, 5, 6), QTime(11, 0)));
    SelectCustomerDialog* dialog = open();
    click(dialog->findChild<QWidget*>(QStringLiteral("selectCustomerNew")));
    ASSERT_EQ(host->count(), 2);
    // Enter with the form over the dialog does nothing in the dialog.
    QTest::keyClick(dialog->searchField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(answered);
    EXPECT_EQ(host->count(), 2);

    type(inDialog<ProductTextField>("customerName")->lineEdit(), QStringLiteral("Zulema Castro"));
    click(inDialog<QPushButton>("customerSave"));
    for (int turn = 0; turn < 20; ++turn) settle();
    ASSERT_EQ(host->count(), 1);
    // The saved name becomes the search text. Among 81 customers the new one would sort beyond the
    // first page, so narrowing is what brings it into the list.
    EXPECT_EQ(dialog->searchField()->text(), QStringLiteral("Zulema Castro"));
    EXPECT_EQ(window->focusWidget(), dialog->searchField());
    ASSERT_EQ(names(dialog), (std::vector<QString>{QStringLiteral("Zulema Castro")}));
    EXPECT_EQ(dialog->selectedIndex(), 0);
    key(dialog, Qt::Key_Return);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, clock.now().toMSecsSinceEpoch());
}

TEST_F(SelectCustomerDialogTest, AFailedNewCustomerKeepsTheFormOpen) {
    clock.set(QDateTime(QDate(2025, 5, 6), QTime(11, 0)));
    // Occupies the id that the clock will give the new customer, so the save fails.
    stored(clock.now().toMSecsSinceEpoch(), QStringLiteral("Ya estaba"));
    SelectCustomerDialog* dialog = open();
    click(dialog->findChild<QWidget*>(QStringLiteral("selectCustomerNew")));
    type(inDialog<ProductTextField>("customerName")->lineEdit(), QStringLiteral("Zulema"));
    click(inDialog<QPushButton>("customerSave"));
    EXPECT_EQ(host->count(), 2);
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("Error al guardar el cliente: ")));
    // The name moves into the search field just after a successful save.
    EXPECT_TRUE(dialog->searchField()->text().isEmpty());
}

}  // namespace
