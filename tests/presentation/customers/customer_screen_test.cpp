/*
 * Drives the customer grid screen with mouse and key events over a stored database and checks what
 * the grid, the dialogs and the toast show afterwards. Where a screen is needed, the test logs in
 * first and then builds it with `page()`, because the permissions under test belong to the
 * logged-in account. The helpers read the grid's model back as ids and aim presses at card
 * rectangles. Id 1 in the expected lists is the default customer, which the database holds without
 * any test storing it.
 */
#include "customers_fixture.h"

#include "presentation/screens/customers/customer_grid_view.h"
#include "presentation/screens/customers/customer_screen.h"
#include "presentation/widgets/common/permission_gate.h"
#include "presentation/widgets/forms/product_text_field.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QStackedWidget>

namespace {

class CustomerScreenTest : public CustomersTest {
protected:
    CustomerScreen* page() { return show(new CustomerScreen(customersScreenDeps(context))); }
    // The ids come out in row order, so a comparison checks the sorting as well as which customers
    // are shown.
    static std::vector<qint64> shownIds(CustomerScreen* screen) {
        std::vector<qint64> out;
        CustomerGridModel* model = screen->grid()->customers();
        for (int row = 0; row < model->rowCount(); ++row) out.push_back(model->customerAt(row).id);
        return out;
    }
    // Gives -1 when the customer is not shown. Callers hand the result straight to `editRect` or
    // `deleteRect`, so the customer has to be on the grid. Looking the row up just before a press
    // keeps it right after an add or a delete.
    static int rowOf(CustomerScreen* screen, qint64 id) {
        CustomerGridModel* model = screen->grid()->customers();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->customerAt(row).id == id) return row;
        return -1;
    }
    QLineEdit* search(CustomerScreen* screen) {
        return screen->findChild<QLineEdit*>(QStringLiteral("customersSearch"));
    }
    // Card buttons are pressed by position in the viewport, not as child widgets. The `settle()`
    // lets the work started by the press run before the test looks at the result.
    void pressOn(CustomerScreen* screen, const QRect& where) {
        QTest::mouseClick(screen->grid()->viewport(), Qt::LeftButton, {}, where.center());
        settle();
    }
};

TEST_F(CustomerScreenTest, ColumnsFollowTheWidth) {
    // 300 and 439 both give two columns, and 1320 and 2000 both give six, so the pairs pin the
    // flat stretches at both ends as well as the steps between.
    const std::pair<int, int> cases[] = {{300, 2}, {439, 2}, {660, 3}, {1000, 4}, {1320, 6}, {2000, 6}};
    for (const auto& [width, columns] : cases) EXPECT_EQ(CustomerGridView::columnsFor(width), columns) << width;

    loginAsAdmin();
    fill(12);
    CustomerScreen* screen = page();
    CustomerGridView* grid = screen->grid();
    // This is a whole-number division: a viewport 1003 wide with 4 columns gives cells of 250, and
    // the 3 left over belong to no cell.
    EXPECT_EQ(grid->gridSize().width(), grid->viewport()->width() / grid->columns());
    EXPECT_EQ(grid->gridSize().height(), CustomerGridView::kCardHeight + CustomerGridView::kSpacing);
    // Cards of one row sit side by side, 16 apart.
    const QRect first = grid->cardRect(0), second = grid->cardRect(1);
    EXPECT_EQ(first.top(), second.top());
    // `QRect::right()` is left + width - 1, hence the extra 1. A card from 0 with width 100 has
    // right() 99; with the next one at 116 the gap is 116 - 99 - 1 = 16.
    EXPECT_EQ(second.left() - first.right() - 1, CustomerGridView::kSpacing);
}

TEST_F(CustomerScreenTest, TheNameFilter) {
    const struct {
        const char* search;
        std::vector<qint64> shown;
    } cases[] = {
        {"", {1, 10, 11, 12}}, {"ana", {10, 11}},  // lower case finds upper case, in the middle of the name too
        {"MORA", {10}},        {" ana", {11}},     // a leading blank counts
        {"zzz", {}},
    };
    // `filtered` needs no screen or login, so plain models are enough. " ana" finds only 11,
    // because "María Ana" has a blank before the match while "ANA Mora" starts with it.
    std::vector<CustomerModel> customers;
    for (const auto& [id, name] : std::vector<std::pair<qint64, const char*>>{
             {1, "Consumidor final"}, {10, "ANA Mora"}, {11, "María Ana"}, {12, "Luis"}}) {
        CustomerModel customer;
        customer.id = id;
        customer.name = QString::fromUtf8(name);
        customers.push_back(customer);
    }
    for (const auto& c : cases)
        EXPECT_EQ(ids(CustomerScreen::filtered(customers, QString::fromUtf8(c.search))), c.shown) << c.search;
}

// Follows the box through a match, no match and clearing. The clear button is visible just while
// there is text, and pressing it must bring back the full list as well as empty the field.
TEST_F(CustomerScreenTest, SearchBoxBorrarAndTheEmptyState) {
    loginAsAdmin();
    stored(10, QStringLiteral("ANA Mora"));
    stored(11, QStringLiteral("Luis"));
    CustomerScreen* screen = page();
    auto* clear = screen->findChild<QPushButton*>(QStringLiteral("customersSearchClear"));
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{1, 10, 11}));
    type(search(screen), QStringLiteral("mora"));
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{10}));
    EXPECT_TRUE(clear->isVisible());
    type(search(screen), QStringLiteral("nadie"));
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("customersEmpty"))->isVisible());
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("customersEmpty"))->text(),
              QStringLiteral("No se encontraron clientes"));
    click(clear);
    EXPECT_TRUE(search(screen)->text().isEmpty());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{1, 10, 11}));
}

TEST_F(CustomerScreenTest, TheDefaultCustomerHasNoButtons) {
    loginAsAdmin();
    stored(10, QStringLiteral("Ana"));
    CustomerScreen* screen = page();
    CustomerGridModel* model = screen->grid()->customers();
    // The default customer sits in row 0 and is marked through the model's user role. Row 1 is
    // then Ana, who does have buttons.
    EXPECT_EQ(model->data(model->index(0), Qt::UserRole).toString(), QStringLiteral("consumer_final"));
    EXPECT_FALSE(CustomerGridView::hasButtons(model->customerAt(0)));
    EXPECT_TRUE(CustomerGridView::hasButtons(model->customerAt(1)));
    // Where the default customer's buttons would be, a press does nothing.
    pressOn(screen, screen->grid()->editRect(0));
    pressOn(screen, screen->grid()->deleteRect(0));
    // `editRect(0)` and `deleteRect(0)` are pressed although the card has no buttons. An empty
    // host shows that neither press opened a form or a confirmation.
    EXPECT_EQ(host->count(), 0);
}

// Runs the same three presses under four accounts, holding no key or exactly one, so that a key
// opening the wrong action would show up. The customer is stored through the DAO before any login,
// which needs no permission.
TEST_F(CustomerScreenTest, PermissionVariants) {
    stored(10, QStringLiteral("Ana"));
    const struct {
        QStringList keys;
        bool add, edit, remove;
    } cases[] = {
        {{}, false, false, false},
        {{QStringLiteral("clientes.agregar")}, true, false, false},
        {{QStringLiteral("clientes.editar")}, false, true, false},
        {{QStringLiteral("clientes.eliminar")}, false, false, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // The accounts of all passes live in one database, so the counter keeps their names apart:
        // cajero0 to cajero3. It rises after the trace has taken it, so trace and name carry the
        // same number.
        const QString name = QStringLiteral("cajero%1").arg(n++);
        account(name, c.keys);
        login(name);
        CustomerScreen* screen = page();
        auto* add = screen->findChild<QPushButton*>(QStringLiteral("newCustomer"));
        EXPECT_EQ(add->findChild<PermissionGate*>()->allowed(), c.add);
        EXPECT_EQ(screen->grid()->mayEdit(), c.edit);
        EXPECT_EQ(screen->grid()->mayDelete(), c.remove);

        // The order must match the press numbers below: 0 adds, 1 edits, 2 deletes.
        const bool allowed[] = {c.add, c.edit, c.remove};
        for (int press = 0; press < 3; ++press) {
            SCOPED_TRACE(press);
            // Without this, the denial from the press before could be taken for this one's.
            clearToast();
            if (press == 0)
                click(add);
            else
                pressOn(screen, press == 1 ? screen->grid()->editRect(1) : screen->grid()->deleteRect(1));
            EXPECT_EQ(host->count(), allowed[press] ? 1 : 0);
            EXPECT_EQ(toastText(), allowed[press] ? QString() : QString::fromLatin1(PermissionGate::kDeniedMessage));
            // The next press counts dialogs from zero, so a form or confirmation opened here has
            // to go first.
            host->closeAll();
            settle();
        }
        // The default customer and Ana: opening and dismissing the dialogs has written nothing.
        EXPECT_EQ(count(QStringLiteral("customers")), 2);
        delete screen;
        settle();
    }
}

TEST_F(CustomerScreenTest, AddingAndEditingThroughTheForm) {
    loginAsAdmin();
    stored(10, QStringLiteral("Ana"));
    CustomerScreen* screen = page();
    // A new customer's id is the clock's time in milliseconds, so setting the clock makes the id
    // known in advance.
    clock.set(QDateTime(QDate(2025, 5, 6), QTime(11, 0)));
    click(screen->findChild<QPushButton*>(QStringLiteral("newCustomer")));
    ASSERT_EQ(host->count(), 1);
    type(inDialog<ProductTextField>("customerName")->lineEdit(), QStringLiteral("Beto"));
    // The first save goes through the F2 key and the later edit through the save button, so both
    // ways are covered.
    QTest::keyClick(inDialog<QWidget>("CustomerModalContainer"), Qt::Key_F2);
    settle();
    EXPECT_EQ(host->count(), 0);
    const qint64 newId = clock.now().toMSecsSinceEpoch();
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{1, 10, newId}));

    pressOn(screen, screen->grid()->editRect(rowOf(screen, 10)));
    ASSERT_EQ(host->count(), 1);
    EXPECT_EQ(inDialog<ProductTextField>("customerName")->text(), QStringLiteral("Ana"));
    type(inDialog<ProductTextField>("customerName")->lineEdit(), QStringLiteral("Ana Mora"));
    click(inDialog<QPushButton>("customerSave"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(screen->grid()->customers()->customerAt(rowOf(screen, 10)).name, QStringLiteral("Ana Mora"));
}

TEST_F(CustomerScreenTest, AFailingAddKeepsTheFormAndTheList) {
    loginAsAdmin();
    CustomerScreen* screen = page();
    clock.set(QDateTime(QDate(2025, 5, 6), QTime(11, 0)));
    // Takes the very id the form is about to use, so the insert fails. It is stored after the
    // screen was built and past the providers, so the grid does not know of it.
    stored(clock.now().toMSecsSinceEpoch(), QStringLiteral("Ya estaba"));
    click(screen->findChild<QPushButton*>(QStringLiteral("newCustomer")));
    type(inDialog<ProductTextField>("customerName")->lineEdit(), QStringLiteral("Beto"));
    click(inDialog<QPushButton>("customerSave"));
    EXPECT_EQ(host->count(), 1);
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("Error al guardar el cliente: "))) << toastText().toStdString();
    EXPECT_EQ(inDialog<ProductTextField>("customerName")->text(), QStringLiteral("Beto"));
    // A reload would have brought in "Ya estaba", so the single id proves that the failed add left
    // the list alone.
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{1}));  // not read again
}

TEST_F(CustomerScreenTest, DeleteConfirmRefusalAndCancel) {
    loginAsAdmin();
    stored(10, QStringLiteral("Ana"));
    stored(11, QStringLiteral("Luis"));
    // Gives customer 10 a sale, so deleting 10 is refused while 11 can still go.
    saleTo(10);
    CustomerScreen* screen = page();

    // Cancelled: nothing changes.
    pressOn(screen, screen->grid()->deleteRect(rowOf(screen, 11)));
    ASSERT_EQ(host->count(), 1);
    EXPECT_NE(topDialog()->findChild<QLabel*>(), nullptr);
    answer(false);
    // The default customer, Ana and Luis.
    EXPECT_EQ(count(QStringLiteral("customers")), 3);
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{1, 10, 11}));

    // A customer with a sale: the refusal is shown and the card stays.
    clearToast();
    pressOn(screen, screen->grid()->deleteRect(rowOf(screen, 10)));
    answer(true);
    EXPECT_EQ(toastText(), QString::fromUtf8(CustomerScreen::kDeleteRefused));
    EXPECT_EQ(toast->kind(), ToastKind::error);
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{1, 10, 11}));
    EXPECT_EQ(count(QStringLiteral("customers"), QStringLiteral("id = 10")), 1);

    // Confirmed: gone from the store and the grid.
    pressOn(screen, screen->grid()->deleteRect(rowOf(screen, 11)));
    answer(true);
    EXPECT_EQ(count(QStringLiteral("customers"), QStringLiteral("id = 11")), 0);
    EXPECT_EQ(shownIds(screen), (std::vector<qint64>{1, 10}));
}

TEST_F(CustomerScreenTest, TheConfirmationNamesTheCustomer) {
    loginAsAdmin();
    stored(10, QStringLiteral("Ana Mora"));
    CustomerScreen* screen = page();
    pressOn(screen, screen->grid()->deleteRect(rowOf(screen, 10)));
    ASSERT_EQ(host->count(), 1);
    QStringList texts;
    // Gathers the texts of all labels, so the check does not depend on which label holds the title
    // or the question.
    for (QLabel* label : topDialog()->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Eliminar Cliente")));
    EXPECT_TRUE(texts.contains(QStringLiteral("¿Deseas eliminar a Ana Mora?")));
    host->closeAll();  // dismissed: no
    settle();
    EXPECT_EQ(count(QStringLiteral("customers"), QStringLiteral("id = 10")), 1);
}

}  // namespace
