/*
 * Drives the customer panel as a user would, with keys, typed text and clicks in a shown window.
 * `open` shows the panel with a save callback that counts its calls, throws when `failing` is set
 * and otherwise keeps the customer in `saved`. Tests then compare that customer, the number of
 * open dialogs and the messages on screen. Input goes through the event loop with `settle` before
 * results are read, except where two keys must arrive together.
 */
#include "customers_fixture.h"

#include "presentation/screens/customers/customer_modal.h"
#include "presentation/widgets/forms/product_text_field.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <stdexcept>

namespace {

class CustomerModalTest : public CustomersTest {
protected:
    // The window is shown before a panel opens, as the tests depend on keyboard focus inside it.
    CustomerModalTest() {
        loginAsAdmin();
        window->show();
        settle();
    }
    // Without a customer the panel is in add mode, with one in edit mode. The assert at the end
    // leaves only this helper, so the calling test goes on after a failure.
    void open(std::optional<CustomerModel> customer = std::nullopt) {
        showCustomerModal(
            window.get(), customersScreenDeps(context),
            [this](const CustomerModel& customer) {
                // Counted before the throw, so failed attempts count as well, while `saved`
                // changes only on success.
                ++calls;
                if (failing) throw std::runtime_error("disco lleno");
                saved = customer;
            },
            std::move(customer));
        settle();
        ASSERT_EQ(host->count(), 1);
    }
    // Looked up anew at each call, so it follows whichever panel is open.
    CustomerModalContainer* panel() const { return inDialog<CustomerModalContainer>("CustomerModalContainer"); }
    ProductTextField* field(const char* name) const { return inDialog<ProductTextField>(name); }
    QLineEdit* edit(const char* name) const { return field(name)->lineEdit(); }
    void press(QWidget* on, Qt::Key key) {
        QTest::keyClick(on, key);
        settle();
    }

    int calls = 0;
    bool failing = false;
    std::optional<CustomerModel> saved;
};

TEST_F(CustomerModalTest, AddModeBuildsTheCustomer) {
    // A fixed time makes the id and the creation date of the new customer predictable.
    clock.set(QDateTime(QDate(2025, 4, 7), QTime(15, 20, 5)));
    open();
    EXPECT_EQ(inDialog<QLabel>("customerModalTitle")->text(), QStringLiteral("Agregar Cliente"));
    EXPECT_EQ(inDialog<QPushButton>("customerSave")->text(), QStringLiteral("Agregar"));
    EXPECT_EQ(inDialog<QComboBox>("customerIdType")->currentText(), QStringLiteral("Cédula Fisica"));
    type(edit("customerName"), QStringLiteral("  Ana Mora  "));
    type(edit("customerEmail"), QStringLiteral(" ana@correo.cr "));
    // Index 2 is "Pasaporte", as the saved type below shows.
    inDialog<QComboBox>("customerIdType")->setCurrentIndex(2);
    press(panel(), Qt::Key_F2);
    ASSERT_TRUE(saved);
    // The name loses its outer blanks; the e-mail, two lines on, keeps them.
    EXPECT_EQ(saved->name, QStringLiteral("Ana Mora"));
    EXPECT_EQ(saved->email, QStringLiteral(" ana@correo.cr "));  // as typed
    EXPECT_EQ(saved->phone, std::nullopt);                       // empty: absent
    EXPECT_EQ(saved->identification, std::nullopt);
    EXPECT_EQ(saved->address, std::nullopt);
    EXPECT_EQ(saved->customerType, QStringLiteral("Pasaporte"));
    // A new customer's id is the current time in milliseconds.
    EXPECT_EQ(saved->id, clock.now().toMSecsSinceEpoch());
    EXPECT_EQ(saved->createdAt, clock.now());
    EXPECT_EQ(host->count(), 0);
}

TEST_F(CustomerModalTest, NumberFieldsTypedAndPasted) {
    open();
    // Typing offers one character at a time, so a refused one is dropped and the next still
    // counts: "88a12" ends as 8812. A paste is cut at the first bad character. A point is allowed
    // with two digits after it, so typing 12.345 leaves 12.34.
    const struct {
        const char* input;
        bool keyByKey;
        const char* kept;
    } cases[] = {
        {"8812-3456", true, "88123456"},  // the dash is dropped as it is typed
        {"8812-3456", false, "8812"},     // pasted: only what comes before the dash
        {"88a12", true, "8812"},         {"12.345", true, "12.34"}, {"abc", false, ""},
    };
    for (const char* name : {"customerPhone", "customerIdentification"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.input);
            edit(name)->clear();
            if (c.keyByKey)
                QTest::keyClicks(edit(name), QString::fromLatin1(c.input));
            else
                edit(name)->insert(QString::fromLatin1(c.input));
            EXPECT_EQ(field(name)->text(), QString::fromLatin1(c.kept));
        }
    }
    // The name takes letters with accents, digits, blanks, points, commas and hyphens only.
    edit("customerName")->clear();
    // Each character is inserted alone, so refusing one does not affect the rest. The blank before
    // "#" is accepted, which is why the result ends in one.
    for (const QChar typed : QStringLiteral("José Ñ. 2-b, #@!")) edit("customerName")->insert(QString(typed));
    EXPECT_EQ(field("customerName")->text(), QStringLiteral("José Ñ. 2-b, "));
}

TEST_F(CustomerModalTest, ABlankNameIsRefused) {
    open();
    // Enter at once: the focus is on the panel.
    press(panel(), Qt::Key_Return);
    EXPECT_EQ(field("customerName")->errorText(), QString::fromUtf8(CustomerModalContainer::kNameRequired));
    // Blanks alone do not make a name.
    type(edit("customerName"), QStringLiteral("    "));
    press(panel(), Qt::Key_F2);
    EXPECT_EQ(field("customerName")->errorText(), QStringLiteral("El nombre es obligatorio"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(host->count(), 1);
    type(edit("customerName"), QStringLiteral("Ana"));
    press(panel(), Qt::Key_F2);
    // The earlier refusals did not block the panel: the first valid attempt goes through.
    EXPECT_EQ(calls, 1);
}

TEST_F(CustomerModalTest, EnterMovesThroughTheFieldsAndSavesFromTheLast) {
    open();
    type(edit("customerName"), QStringLiteral("Ana"));
    const char* chain[] = {"customerName", "customerIdentification", "customerPhone", "customerEmail",
                           "customerAddress"};
    // Four moves for five fields; the last field has no next one and saves instead.
    for (int at = 0; at + 1 < 5; ++at) {
        edit(chain[at])->setFocus();
        press(edit(chain[at]), Qt::Key_Return);
        // The focus is asked of this window and not of the application, so it does not depend on
        // which window is active.
        EXPECT_EQ(window->focusWidget(), edit(chain[at + 1])) << chain[at];
        EXPECT_EQ(calls, 0);
    }
    press(edit("customerAddress"), Qt::Key_Return);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host->count(), 0);
}

TEST_F(CustomerModalTest, F2TwiceSavesOnce) {
    open();
    type(edit("customerName"), QStringLiteral("Ana"));
    // The panel is kept in a variable and the keys are sent without `press`, since `press` would
    // run the event loop between them. The second F2 thus arrives before the first save has been
    // dealt with by the loop.
    CustomerModalContainer* shown = panel();
    QTest::keyClick(shown, Qt::Key_F2);
    QTest::keyClick(shown, Qt::Key_F2);
    settle();
    EXPECT_EQ(calls, 1);
}

TEST_F(CustomerModalTest, AFailingSaveKeepsThePanelAndWhatWasTyped) {
    open();
    type(edit("customerName"), QStringLiteral("Ana"));
    type(edit("customerPhone"), QStringLiteral("88887777"));
    failing = true;
    click(inDialog<QPushButton>("customerSave"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(field("customerName")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(field("customerPhone")->text(), QStringLiteral("88887777"));
    // The message carries the text of the exception after a fixed beginning.
    EXPECT_EQ(toastText(), QStringLiteral("Error al guardar el cliente: disco lleno"));
    // The saving state must be lifted after a failure, or the second click below would do nothing.
    EXPECT_FALSE(panel()->saving());
    // Ready for another attempt.
    failing = false;
    click(inDialog<QPushButton>("customerSave"));
    // One failed and one successful attempt.
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->phone, QStringLiteral("88887777"));
    EXPECT_EQ(host->count(), 0);
}

TEST_F(CustomerModalTest, EditModeKeepsIdAndCreationDate) {
    CustomerModel customer;
    customer.id = 1700000000123;
    customer.name = QStringLiteral("Luis");
    customer.phone = QStringLiteral("22223333");
    customer.customerType = QStringLiteral("Cédula Juridica");
    customer.createdAt = QDateTime(QDate(2024, 1, 2), QTime(8, 0));
    // The clock is far from the stored creation date, so an id or date made anew while saving
    // would be noticed.
    clock.set(QDateTime(QDate(2025, 9, 9), QTime(9, 9)));
    open(customer);
    EXPECT_EQ(inDialog<QLabel>("customerModalTitle")->text(), QStringLiteral("Editar Cliente"));
    EXPECT_EQ(inDialog<QLabel>("customerModalStoredName")->text(), QStringLiteral("Luis"));
    EXPECT_EQ(inDialog<QPushButton>("customerSave")->text(), QStringLiteral("Guardar"));
    EXPECT_EQ(field("customerPhone")->text(), QStringLiteral("22223333"));
    EXPECT_EQ(inDialog<QComboBox>("customerIdType")->currentText(), QStringLiteral("Cédula Juridica"));
    type(edit("customerName"), QStringLiteral("Luis Mora"));
    // Emptying a field that had a value must save it as absent, not as an empty string and not as
    // the old number.
    type(edit("customerPhone"), QString());
    press(panel(), Qt::Key_F2);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, customer.id);
    EXPECT_EQ(saved->createdAt, customer.createdAt);
    EXPECT_EQ(saved->name, QStringLiteral("Luis Mora"));
    EXPECT_EQ(saved->phone, std::nullopt);
    // The type was not touched, so it must come back as it was loaded.
    EXPECT_EQ(saved->customerType, QStringLiteral("Cédula Juridica"));
}

TEST_F(CustomerModalTest, TheCloseButtonSavesNothing) {
    open();
    // A valid name is typed first, so nothing but the way of closing keeps the customer from being
    // saved.
    type(edit("customerName"), QStringLiteral("Ana"));
    click(inDialog<QWidget>("customerModalClose"));
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
