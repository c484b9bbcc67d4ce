/*
 * Drives the production dialogs with key presses and clicks and checks the answer they hand back.
 * A test passes a dialog's coroutine to open(), which returns while the dialog still waits, then
 * finds the widgets by object name, operates them and reads the record it was given. A finished
 * record without an answer means cancelled, and an unfinished one means the dialog refused to
 * close. The picker's filter and create-row text are checked directly, without a dialog. The
 * picker dialog tests fill the product table and reload the catalogue before they open it.
 */
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/screens/production/widgets/product_picker_dialog.h"
#include "presentation/screens/production/widgets/production_dialog_rules.h"
#include "presentation/screens/production/widgets/production_quantity_dialog.h"
#include "presentation/screens/production/widgets/production_sub_product_breakdown_dialog.h"
#include "presentation/screens/products/product_modal.h"
#include "presentation/users/users_screens_fixture.h"
#include "presentation/widgets/forms/product_text_field.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace production_dialogs;

namespace {

// Runs a dialog's task while the test drives the dialog; `finished` tells
// when its answer is in.
template <class T>
struct DialogOpened {
    // Empty while the dialog is open and also after a cancel, so finished has to be read as well
    // to tell the two apart.
    std::optional<T> answer;
    bool finished = false;
    // The running coroutine writes into this record through a raw pointer, so the record has to
    // live until the dialog has answered.
    QCoro::Task<void> running;
};

class ProductionDialogsTest : public UsersScreensTest {
protected:
    // Shows the window and puts the dialog host above its siblings first, because the tests send
    // mouse and key events to widgets that must be visible.
    ProductionDialogsTest() {
        window->show();
        host->raise();
        settle();
    }
    // Starts the dialog without blocking the test. The wrapper coroutine runs at once as far as
    // its co_await and resumes when the dialog closes. The record is on the heap, so its address
    // stays the same when the unique_ptr is handed to the caller.
    template <class T>
    std::unique_ptr<DialogOpened<T>> open(QCoro::Task<std::optional<T>> task) {
        auto opened = std::make_unique<DialogOpened<T>>();
        // The pointer and the task are parameters, not captures: parameters are kept in the
        // coroutine frame, while captures would die with the temporary lambda at the end of this
        // statement.
        opened->running = [](DialogOpened<T>* into, QCoro::Task<std::optional<T>> shown) -> QCoro::Task<void> {
            // The answer is stored before finished is set, so a true flag means that the answer
            // can be read.
            into->answer = co_await std::move(shown);
            into->finished = true;
        }(opened.get(), std::move(task));
        settle();
        return opened;
    }
    template <class W>
    W* in(const char* name) {
        return inDialog<W>(name);
    }
    // Looks the field up again on each call, so no pointer to a field of an earlier dialog is
    // kept.
    QLineEdit* quantityField() { return in<QLineEdit>("productionQuantityField"); }
    void press(const char* name) { click(in<QWidget>(name)); }
    // The index becomes part of the object name, so 2 reads productionBreakdownValue2. The
    // temporary Latin-1 bytes live until the end of the full expression, which covers the lookup.
    QString value(int i) {
        return in<QLabel>(QStringLiteral("productionBreakdownValue%1").arg(i).toLatin1().constData())->text();
    }
};

TEST_F(ProductionDialogsTest, FractionsStepByHalves) {
    auto opened = open(showProductionQuantityDialog(window.get(), true, QStringLiteral("Croissant de jamón")));
    ASSERT_NE(quantityField(), nullptr);
    // The opening value is written with a decimal, as 1.0, while a whole number reached by
    // stepping is written without one, as the 2 below shows.
    EXPECT_EQ(quantityField()->text(), QStringLiteral("1.0"));
    // The opening text is selected, so the first key typed replaces it.
    EXPECT_EQ(quantityField()->selectedText(), QStringLiteral("1.0"));
    press("productionQuantityPlus");
    EXPECT_EQ(quantityField()->text(), QStringLiteral("1.5"));
    press("productionQuantityPlus");
    EXPECT_EQ(quantityField()->text(), QStringLiteral("2"));
    // Three steps of 0.5 down from 2 pass 1.5 and 1 and end at 0.5.
    press("productionQuantityMinus");
    press("productionQuantityMinus");
    press("productionQuantityMinus");  // at one step: nothing
    EXPECT_EQ(quantityField()->text(), QStringLiteral("0.5"));

    quantityField()->selectAll();
    // A comma is accepted as the decimal separator. The field keeps it as typed, and it becomes
    // 2.5 in the answer.
    QTest::keyClicks(quantityField(), QStringLiteral("2,5"));
    EXPECT_EQ(quantityField()->text(), QStringLiteral("2,5"));
    // Return in the field confirms, as the add button does.
    QTest::keyClick(quantityField(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(opened->finished);
    EXPECT_EQ(opened->answer, 2.5);
}

TEST_F(ProductionDialogsTest, UnreadableTextIsNotConfirmedAndTheSteppersCountFromTheStart) {
    auto opened = open(showProductionQuantityDialog(window.get(), true, QStringLiteral("Rosca"), 3.5));
    EXPECT_EQ(quantityField()->text(), QStringLiteral("3.5"));
    quantityField()->selectAll();
    // The second point gets through although the result is no number, so the check has to happen
    // on confirming.
    QTest::keyClicks(quantityField(), QStringLiteral("2.5.1x"));
    EXPECT_EQ(quantityField()->text(), QStringLiteral("2.5.1"));  // letters never enter
    press("productionQuantityAdd");
    EXPECT_FALSE(opened->finished);
    // The unreadable text is ignored and the step counts from the opening value: 3.5 + 0.5 = 4.
    press("productionQuantityPlus");
    EXPECT_EQ(quantityField()->text(), QStringLiteral("4"));
    press("productionQuantityCancel");
    EXPECT_TRUE(opened->finished);
    EXPECT_FALSE(opened->answer);
}

TEST_F(ProductionDialogsTest, WholeUnitsTakeFourTypedDigits) {
    auto opened = open(showProductionQuantityDialog(window.get(), false, QStringLiteral("Baguette"), 2.7));
    // The fraction is cut off, not rounded: 2.7 opens as 2.
    EXPECT_EQ(quantityField()->text(), QStringLiteral("2"));
    quantityField()->selectAll();
    // Typing stops at four digits, so the 5 and the 6 are lost.
    QTest::keyClicks(quantityField(), QStringLiteral("123456"));
    EXPECT_EQ(quantityField()->text(), QStringLiteral("1234"));
    quantityField()->selectAll();
    QTest::keyClicks(quantityField(), QStringLiteral("9999"));
    // The digit limit holds for typing only: a step from 9999 still reaches 10000.
    press("productionQuantityPlus");
    EXPECT_EQ(quantityField()->text(), QStringLiteral("10000"));
    // Neither an empty field nor a zero can be confirmed, whether by the button or by Return.
    quantityField()->clear();
    press("productionQuantityAdd");
    EXPECT_FALSE(opened->finished);
    QTest::keyClicks(quantityField(), QStringLiteral("0"));
    QTest::keyClick(quantityField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(opened->finished);
    quantityField()->setText(QStringLiteral("1"));
    // For whole units the step is 1, and so is the lowest value that minus leaves in place.
    press("productionQuantityMinus");
    EXPECT_EQ(quantityField()->text(), QStringLiteral("1"));
    press("productionQuantityPlus");
    press("productionQuantityAdd");
    ASSERT_TRUE(opened->finished);
    // The answer is a double for whole units too: 1 + 1 gives 2.0.
    EXPECT_EQ(opened->answer, 2.0);
}

TEST_F(ProductionDialogsTest, EscapeAndTheCloseButtonCancel) {
    auto escaped = open(showProductionQuantityDialog(window.get(), false, QStringLiteral("Pan")));
    QTest::keyClick(quantityField(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(escaped->finished);
    EXPECT_FALSE(escaped->answer);
    auto closed = open(showProductionQuantityDialog(window.get(), false, QStringLiteral("Pan")));
    press("productionQuantityClose");
    EXPECT_TRUE(closed->finished);
    EXPECT_FALSE(closed->answer);
    // Both ways of cancelling must also take their dialog off the host, or the count would stay
    // above 0.
    EXPECT_EQ(host->count(), 0);
}

TEST_F(ProductionDialogsTest, TheBreakdownKeepsListedNamesAndDropsZeros) {
    const QStringList names{QStringLiteral("jamón y queso"), QStringLiteral("chocolate"), QStringLiteral("pollo")};
    // Earlier amounts are matched to the listed names. Chocolate keeps its 2, while the 5 under a
    // name no longer listed is dropped, so the total opens at 2 and not 7.
    auto opened = open(showProductionSubProductBreakdownDialog(
        window.get(), true, QStringLiteral("Croissant"), names,
        SubProductBreakdown{{QStringLiteral("chocolate"), 2}, {QStringLiteral("ya no existe"), 5}}));
    auto* confirm = in<QPushButton>("productionBreakdownConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(value(0), QStringLiteral("0"));
    EXPECT_EQ(value(1), QStringLiteral("2"));
    EXPECT_EQ(value(2), QStringLiteral("0"));
    EXPECT_EQ(in<QLabel>("productionBreakdownTotal")->text(), QStringLiteral("2"));
    // The highlight marks a cell with an amount: cell 1 holds 2, cell 0 holds nothing.
    EXPECT_TRUE(in<QWidget>("productionBreakdownCell1")->property("highlighted").toBool());
    EXPECT_FALSE(in<QWidget>("productionBreakdownCell0")->property("highlighted").toBool());

    press("productionBreakdownMinus0");  // not below 0
    EXPECT_EQ(value(0), QStringLiteral("0"));
    press("productionBreakdownPlus0");
    EXPECT_EQ(value(0), QStringLiteral("0.5"));
    // Four steps of 0.5 bring chocolate from 2 down to 0, which leaves only the 0.5 of the first
    // name in the total.
    press("productionBreakdownMinus1");
    press("productionBreakdownMinus1");
    press("productionBreakdownMinus1");
    press("productionBreakdownMinus1");
    EXPECT_EQ(value(1), QStringLiteral("0"));
    EXPECT_EQ(in<QLabel>("productionBreakdownTotal")->text(), QStringLiteral("0.5"));
    // Taking away the last 0.5 makes the total 0, and a breakdown without any amount cannot be
    // confirmed.
    press("productionBreakdownMinus0");
    EXPECT_FALSE(confirm->isEnabled());
    press("productionBreakdownConfirm");
    EXPECT_FALSE(opened->finished);

    // Two steps give pollo 1 and one step gives the first name 0.5, hence the total of 1.5.
    press("productionBreakdownPlus2");
    press("productionBreakdownPlus2");
    press("productionBreakdownPlus0");
    EXPECT_EQ(in<QLabel>("productionBreakdownTotal")->text(), QStringLiteral("1.5"));
    press("productionBreakdownConfirm");
    ASSERT_TRUE(opened->finished);
    // Chocolate went down to 0, so it is missing from the answer instead of being listed with a
    // zero.
    EXPECT_EQ(opened->answer,
              (SubProductBreakdown{{QStringLiteral("jamón y queso"), 0.5}, {QStringLiteral("pollo"), 1.0}}));
}

TEST_F(ProductionDialogsTest, PickerRules) {
    std::vector<ProductModel> catalogue;
    for (const auto& [id, name] : std::vector<std::pair<qint64, const char*>>{
             {1, "Pan Baguette"}, {12, "Croissant"}, {120, "Rosca de Reyes"}, {3, "Pan dulce"}}) {
        ProductModel product;
        product.id = id;
        product.name = QString::fromUtf8(name);
        catalogue.push_back(product);
    }
    // Reduces the matches to their ids in result order, so the comparisons below check the order
    // as well as the choice.
    const auto ids = [](const std::vector<ProductModel>& products) {
        std::vector<qint64> out;
        for (const auto& p : products) out.push_back(p.id);
        return out;
    };
    // An empty search lists the whole catalogue in its own order, less the excluded id 3.
    EXPECT_EQ(ids(pickerMatches(catalogue, QString(), {3})), (std::vector<qint64>{1, 12, 120}));
    // The search text is trimmed and case is ignored, so it finds both names that contain "pan".
    EXPECT_EQ(ids(pickerMatches(catalogue, QStringLiteral("  PAN "), {})), (std::vector<qint64>{1, 3}));
    // Digits match the start of an id: 12 finds 12 and 120.
    EXPECT_EQ(ids(pickerMatches(catalogue, QStringLiteral("12"), {})), (std::vector<qint64>{12, 120}));
    // Ids 12 and 120 contain a 2 but do not start with it, so nothing matches.
    EXPECT_EQ(ids(pickerMatches(catalogue, QStringLiteral("2"), {})), (std::vector<qint64>{}));
    EXPECT_EQ(pickerCreateText(QStringLiteral("  Pan de Yuca ")),
              QStringLiteral("No existe \"pan de yuca\" — crear producto nuevo"));
    // Blank text leaves nothing to quote, so the quotation marks go too.
    EXPECT_EQ(pickerCreateText(QStringLiteral("  ")), QStringLiteral("No existe — crear producto nuevo"));
}

TEST_F(ProductionDialogsTest, ThePickerCreatesTheMissingProduct) {
    loginAsAdmin();
    db.products().insert(ProductsCompanion::insert(QStringLiteral("Pan"), 500.0));
    // The row was put straight into the table, so the provider has to load it before the picker
    // can list it.
    context.read(productsProvider).loadProducts();
    auto opened = open(showProductPickerDialog(window.get(), productionScreenDeps(context)));
    auto* list = in<QListWidget>("productPickerList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1);
    QTest::keyClicks(in<QLineEdit>("productPickerSearch"), QStringLiteral(" Pan de Yuca"));
    // The count is 1 as before, but the row is now the offer to create a product, so the text has
    // to be checked.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("No existe \"pan de yuca\" — crear producto nuevo"));
    // List rows are not widgets, so the click goes to the viewport at the centre of the row's
    // rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    settle();

    // The product form for a new product, with the name as typed.
    ASSERT_EQ(host->count(), 2);
    auto* name = inDialog<ProductTextField>("productName");
    ASSERT_NE(name, nullptr);
    // The name is trimmed but keeps its capitals, unlike the lower-case text in the row that was
    // clicked.
    EXPECT_EQ(name->text(), QStringLiteral("Pan de Yuca"));
    EXPECT_EQ(inDialog<QLabel>("productModalTitle")->text(), QStringLiteral("Nuevo Producto"));
    inDialog<ProductTextField>("productPrice")->lineEdit()->setText(QStringLiteral("800"));
    click(inDialog<QWidget>("productSave"));
    settle();
    // Saving the form also answers the picker below it with the new product, so both dialogs are
    // gone at the end.
    ASSERT_TRUE(opened->finished);
    ASSERT_TRUE(opened->answer);
    EXPECT_EQ(opened->answer->name, QStringLiteral("Pan de Yuca"));
    // The seeded product took id 1, so the new one gets 2.
    EXPECT_EQ(opened->answer->id, 2);
    EXPECT_EQ(opened->answer->price, 800.0);
    EXPECT_EQ(context.read(productsProvider).state().size(), 2u);
    EXPECT_EQ(host->count(), 0);
}

TEST_F(ProductionDialogsTest, ThePickerReturnsATappedRow) {
    for (const char* n : {"Pan", "Croissant", "Rosca"}) db.products().insert(ProductsCompanion::insert(n, 500.0));
    context.read(productsProvider).loadProducts();
    // Excluding id 1 hides the first product inserted, which leaves two rows.
    auto opened = open(showProductPickerDialog(window.get(), productionScreenDeps(context), {1}));
    auto* list = in<QListWidget>("productPickerList");
    ASSERT_EQ(list->count(), 2);
    QTest::keyClicks(in<QLineEdit>("productPickerSearch"), QStringLiteral("ros"));
    ASSERT_EQ(list->count(), 1);
    // A row's text ends with the product id, here 3 for the third product inserted.
    EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("#3")));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    settle();
    ASSERT_TRUE(opened->finished);
    EXPECT_EQ(opened->answer->id, 3);
}

}  // namespace
