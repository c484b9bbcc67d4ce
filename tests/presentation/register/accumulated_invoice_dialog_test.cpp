// The accumulated invoices dialog offscreen over the register scene:
// amounts refused and stored, descriptions, editing and deleting.

#include "presentation/screens/register/accumulated_invoices/accumulated_invoice_dialog.h"
#include "presentation/register/cash_screens_fixture.h"
#include "presentation/widgets/common/app_dialog.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// Runs the dialog as the program does, through its awaitable show(), and keeps that coroutine in a
// member while the test clicks and types. The inDialog() lookups work on the dialog on top, so
// after opening a confirmation they no longer reach the form until it closes.
class AccumulatedInvoiceDialogTest : public CashScreensTest {
protected:
    AccumulatedInvoiceDialogTest() {
        window->show();
        settle();
        login(QStringLiteral("ana"));
    }
    // Closing the dialogs and settling lets the waiting run() finish while the members it writes
    // to still exist.
    ~AccumulatedInvoiceDialogTest() override {
        host->closeAll();
        settle();
    }

    AccumulatedInvoiceDialog* open() {
        // Reset first, because a test may open the dialog again after an earlier one closed and
        // set the flag.
        closed = false;
        running.emplace(run());
        settle();
        // Gives null when the dialog on top is of another type or there is none, which is why some
        // tests assert on the result.
        return qobject_cast<AccumulatedInvoiceDialog*>(topDialog());
    }
    QCoro::Task<void> run() {
        QCoro::Task<void> shown =
            AccumulatedInvoiceDialog::show(window.get(), registerScreenDeps(context), scene.closure);
        co_await std::move(shown);
        // Reached when the dialog's own task has ended, so closed means that the caller of show()
        // got control back, not just that the window is hidden.
        closed = true;
    }
    // Replaces both texts; leaving out the description clears it.
    void fill(const QString& amount, const QString& description = {}) {
        inDialog<QLineEdit>("accumulatedAmount")->setText(amount);
        inDialog<QLineEdit>("accumulatedDescription")->setText(description);
    }
    QString error() {
        auto* label = inDialog<QLabel>("accumulatedError");
        // A missing label and a hidden one both count as no error, so an empty result means that
        // the user sees none.
        return label && label->isVisible() ? label->text() : QString();
    }
    QStringList stored() {
        // One string per row, with the columns joined by a bar. A null description becomes "-",
        // which tells it apart from a stored empty text, and whole amounts read as 350.0 because
        // the column comes back as a real number.
        return rows(db.connection(), QStringLiteral("SELECT amount, IFNULL(description, '-'), user_id FROM "
                                                    "accumulated_invoices ORDER BY id"));
    }
    AccumulatedInvoiceModel storedInvoice(double amount, const QString& description) {
        return addAccumulatedInvoice(context, scene.closure, description, amount);
    }

    // Owns the running coroutine; without it the task would be lost when open() returns.
    std::optional<QCoro::Task<void>> running;
    bool closed = false;
};

}  // namespace

TEST_F(AccumulatedInvoiceDialogTest, EmptyOrZeroAmountsAreRefused) {
    ASSERT_TRUE(open());
    // Zero in two forms, nothing at all and a lone point: each one is text without a positive
    // amount. The description is filled in so that the amount alone is to blame.
    for (const QString& amount : {QStringLiteral("0"), QStringLiteral("0.00"), QString(), QStringLiteral(".")}) {
        fill(amount, QStringLiteral("Pan"));
        click(inDialog<QPushButton>("accumulatedSave"));
        EXPECT_EQ(error(), "Escriba el monto de la factura.") << amount.toStdString();
        // The focus goes back to the field that needs correcting.
        EXPECT_EQ(window->focusWidget(), inDialog<QLineEdit>("accumulatedAmount"));
    }
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(closed);
    QTest::keyClicks(inDialog<QLineEdit>("accumulatedAmount"), "5");
    EXPECT_EQ(error(), "");  // typing clears the error
}

TEST_F(AccumulatedInvoiceDialogTest, AnAmountAboveTheLargestIsRefusedAndKept) {
    ASSERT_TRUE(open());
    fill(QStringLiteral("99999999999999.99"), QStringLiteral("Pan"));
    click(inDialog<QPushButton>("accumulatedSave"));
    // The limit is reported with a message of its own instead of the amount being cut down, so
    // both fields keep what was typed for the user to correct.
    EXPECT_EQ(error(), "El monto no puede ser mayor a ₡999,999,999.99.");
    EXPECT_EQ(inDialog<QLineEdit>("accumulatedAmount")->text(), QStringLiteral("99999999999999.99"));
    EXPECT_EQ(inDialog<QLineEdit>("accumulatedDescription")->text(), QStringLiteral("Pan"));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(closed);
}

TEST_F(AccumulatedInvoiceDialogTest, AGroupedAmountIsStoredAndTheDialogCloses) {
    open();
    fill(QStringLiteral("1,500.5"), QStringLiteral("  Proveedor de pan "));
    click(inDialog<QPushButton>("accumulatedSave"));
    // The comma is grouping, so 1500.5 is stored, and the spaces around the description are
    // trimmed. The last column is the id of the user logged in by the fixture.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1500.5|Proveedor de pan|%1").arg(scene.ana)});
    EXPECT_TRUE(closed);
    // The message formats the amount afresh with two decimals, so 1500.5 is shown as 1,500.50.
    EXPECT_EQ(toastText(), "Factura acumulada de ₡1,500.50 registrada.");
}

TEST_F(AccumulatedInvoiceDialogTest, ABlankDescriptionIsStoredAsNoneAndListedWithoutOne) {
    storedInvoice(200, QStringLiteral("Leche"));
    open();
    fill(QStringLiteral("350"), QStringLiteral("   "));
    // Return in the description field saves just as the button does. Three spaces trim to nothing,
    // so null is stored rather than an empty text.
    QTest::keyClick(inDialog<QLineEdit>("accumulatedDescription"), Qt::Key_Return);
    settle();
    EXPECT_EQ(stored().last(), QStringLiteral("350.0|-|%1").arg(scene.ana));
    // Saving a new invoice closed the dialog, so it is opened again to look at the list.
    open();
    const QList<QLabel*> descriptions = topDialog()->findChildren<QLabel*>("accumulatedRowDescription");
    ASSERT_EQ(descriptions.size(), 2);
    EXPECT_EQ(descriptions[0]->text(), "Sin descripción");  // newest first
    EXPECT_EQ(descriptions[1]->text(), "Leche");
    // Two invoices, 200 + 350 = 550.
    EXPECT_EQ(inDialog<QLabel>("accumulatedSummary")->text(), "2 · ₡550.00");
}

TEST_F(AccumulatedInvoiceDialogTest, EditingFillsTheFormAndSavesInPlace) {
    storedInvoice(1500, QStringLiteral("Harina"));
    AccumulatedInvoiceDialog* dialog = open();
    click(inDialog<QPushButton>("accumulatedEdit"));
    ASSERT_TRUE(dialog->editing());
    // The field gets the amount without grouping, while the text about the edited invoice shows it
    // as ₡1,500.00.
    EXPECT_EQ(inDialog<QLineEdit>("accumulatedAmount")->text(), "1500.00");
    EXPECT_EQ(inDialog<QLineEdit>("accumulatedDescription")->text(), "Harina");
    EXPECT_EQ(inDialog<QLabel>("accumulatedEditingText")->text(), "Factura de ₡1,500.00 · Harina");
    EXPECT_EQ(inDialog<QPushButton>("accumulatedSave")->text(), "Guardar cambios");
    EXPECT_EQ(inDialog<QPushButton>("accumulatedLeft")->text(), "Cancelar edición");

    fill(QStringLiteral("1,750"), QStringLiteral("Harina integral"));
    click(inDialog<QPushButton>("accumulatedSave"));
    // Unlike saving a new invoice, saving an edit keeps the dialog open and returns the form to a
    // new entry. The single stored row shows that the invoice was updated and not added again.
    EXPECT_FALSE(closed);
    EXPECT_FALSE(dialog->editing());
    EXPECT_TRUE(inDialog<QLabel>("accumulatedNewHeading")->isVisible());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1750.0|Harina integral|%1").arg(scene.ana)});
    EXPECT_EQ(inDialog<QLabel>("accumulatedRowAmount")->text(), "₡1,750.00");
    EXPECT_EQ(toastText(), "Factura acumulada actualizada.");

    // Escape first ends an edit, then closes.
    click(inDialog<QPushButton>("accumulatedEdit"));
    QTest::keyClick(inDialog<QLineEdit>("accumulatedAmount"), Qt::Key_Escape);
    settle();
    // The first Escape must be used up by the edit; if it also reached the dialog, that would
    // close and drop the user's place in the list.
    EXPECT_FALSE(dialog->editing());
    EXPECT_FALSE(closed);
    QTest::keyClick(inDialog<QLineEdit>("accumulatedAmount"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(closed);
}

TEST_F(AccumulatedInvoiceDialogTest, DeletingTheEditedInvoiceReturnsToANewOne) {
    storedInvoice(1500, QStringLiteral("Harina"));
    AccumulatedInvoiceDialog* dialog = open();
    click(inDialog<QPushButton>("accumulatedEdit"));
    click(inDialog<QPushButton>("accumulatedDelete"));
    // The confirmation is now on top, so its widgets are searched directly instead of through the
    // accumulated invoice form.
    auto* confirm = qobject_cast<AppDialog*>(topDialog());
    ASSERT_TRUE(confirm);
    const QList<QLabel*> texts = confirm->findChildren<QLabel*>();
    // The label is found by its text, which also proves that the question names the amount and
    // description of the right invoice.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](QLabel* label) {
        return label->text() == "Se eliminará la factura de ₡1,500.00 (Harina).";
    }));
    const QList<QPushButton*> buttons = confirm->findChildren<QPushButton*>();
    auto remove = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->text() == "Eliminar"; });
    ASSERT_NE(remove, buttons.end());
    click(*remove);
    // The form was editing the row that has just gone. It must leave that state and empty its
    // fields, or the next save would aim at an invoice that no longer exists.
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(dialog->editing());
    EXPECT_TRUE(inDialog<QLabel>("accumulatedNewHeading")->isVisible());
    EXPECT_TRUE(inDialog<QLineEdit>("accumulatedAmount")->text().isEmpty());
    // It was the last invoice, so the section with the registered ones is hidden as well.
    EXPECT_FALSE(inDialog<QWidget>("accumulatedRegistered")->isVisible());
    EXPECT_EQ(toastText(), "Factura acumulada eliminada.");
}

TEST_F(AccumulatedInvoiceDialogTest, AFailedDeleteSaysSoAndKeepsTheList) {
    storedInvoice(900, QStringLiteral("Huevos"));
    AccumulatedInvoiceDialog* dialog = open();
    // The trigger refuses the deletion inside SQLite, so the failure appears after the user has
    // confirmed.
    db.connection().execute(
        QStringLiteral("CREATE TRIGGER keep_invoices BEFORE DELETE ON accumulated_invoices BEGIN SELECT "
                       "RAISE(ABORT, 'bloqueado'); END"));
    click(inDialog<QPushButton>("accumulatedDelete"));
    const QList<QPushButton*> buttons = topDialog()->findChildren<QPushButton*>();
    auto remove = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->text() == "Eliminar"; });
    ASSERT_NE(remove, buttons.end());
    click(*remove);
    EXPECT_EQ(toastText(), "No se pudo eliminar la factura acumulada.");
    EXPECT_EQ(stored().size(), 1);
    // The confirmation closes even when the deletion fails; the list is on top again and still
    // shows its one row.
    EXPECT_EQ(topDialog(), dialog);
    EXPECT_EQ(topDialog()->findChildren<QLabel*>("accumulatedRowDescription").size(), 1);
}

TEST_F(AccumulatedInvoiceDialogTest, AFailedSaveKeepsWhatWasTyped) {
    open();
    // Set after the dialog has opened, so the save is what fails and not the loading of the list.
    db.connection().execute(
        QStringLiteral("CREATE TRIGGER refuse_invoices BEFORE INSERT ON accumulated_invoices BEGIN SELECT "
                       "RAISE(ABORT, 'bloqueado'); END"));
    fill(QStringLiteral("250"), QStringLiteral("Azúcar"));
    click(inDialog<QPushButton>("accumulatedSave"));
    // A failed save is reported in the form, beside the text to try again with, whereas a failed
    // deletion uses a toast.
    EXPECT_EQ(error(), "No se pudo guardar la factura acumulada.");
    EXPECT_FALSE(closed);
    EXPECT_EQ(inDialog<QLineEdit>("accumulatedAmount")->text(), "250");
    EXPECT_EQ(inDialog<QLineEdit>("accumulatedDescription")->text(), "Azúcar");
    // The button must be usable again after the failure so that the same entry can be sent once
    // more.
    EXPECT_TRUE(inDialog<QPushButton>("accumulatedSave")->isEnabled());
}
