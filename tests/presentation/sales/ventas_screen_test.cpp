// The sales screen on "/ventas" over a shop file: start-up, the keys, the
// search and scanner reads, the quantity dialog, the favourites, the cart
// and a whole sale, with the focus checked after each step.

#include "presentation/sales/ventas_screen_fixture.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog.h"
#include "presentation/screens/widgets/ventas/payment/payment_dialog_content.h"
#include "presentation/screens/widgets/ventas/payment/payment_input.h"

#include "presentation/widgets/common/app_dialog.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// Built in memory and not stored in the shop file here: the tests put it straight into
// selectedCustomerProvider, which is all the header and the start-up need to see a chosen
// customer.
CustomerModel marta() {
    CustomerModel model;
    model.id = 42;
    model.name = QStringLiteral("Marta Solano");
    model.customerType = QStringLiteral("regular");
    return model;
}

}  // namespace

// The cart line, the customer and the message go into the providers before start(), because those
// belong to the context and outlive a screen. What is checked afterwards is therefore the work of
// the screen's own start-up, not the state of a fresh context.
TEST_F(VentasScreenTest, StartUpEmptiesWhatAnEarlierVisitLeft) {
    add(7, 2);
    context.read(selectedCustomerProvider).set(marta());
    context.read(topMessageProvider).set(QStringLiteral("Venta #9 guardada correctamente"));
    start();
    EXPECT_TRUE(screen()->isStarted());
    EXPECT_TRUE(cart().state().empty());
    EXPECT_FALSE(context.read(selectedCustomerProvider).state());
    EXPECT_FALSE(screen()->topBar()->showsMessage());
    EXPECT_EQ(screen()->topBar()->centreText(), "Punto de Venta");
    EXPECT_EQ(screen()->topBar()->cashierText(), "cajera");
    EXPECT_EQ(screen()->header()->customerName(), "Consumidor final");
    // No invoice is stored yet, so the header offers number 1; the whole-sale test below sees it
    // go on to 2 once an invoice exists.
    EXPECT_EQ(screen()->header()->invoiceLabel()->text(), "Factura #000001");
    EXPECT_FALSE(screen()->header()->changeBadge()->isVisible());
    // An exact count, so a start-up that warmed the printer twice would fail here as much as one
    // that left it out.
    EXPECT_EQ(printer.warmUps, 1);
    EXPECT_EQ(focused(), searchField());
}

// Follows one product from the search field through the quantity dialog, the cart and the payment
// dialog to the invoices table. The quantity dialog has to be switched on first, since SetUp()
// turns it off for the other tests.
TEST_F(VentasScreenTest, OneSaleFromAScanToAStoredInvoice) {
    quantityDialog(true);
    stored(501, QStringLiteral("Pan baguette"), 20, 1500.0, QStringLiteral("7441001"));
    start();
    typed(QStringLiteral("7441001"));
    press(Qt::Key_Return);
    ASSERT_NE(quantity(), nullptr);
    EXPECT_EQ(focused(), quantity()->field());
    // The dialog opens with its "1" selected, so the typed 3 replaces it. Without the selection
    // the field would read 13 or 31 and the cart line below would differ.
    typed(QStringLiteral("3"));
    press(Qt::Key_Return);
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{501, 3}}));
    // The focus comes back to the search by a timer, and time here is manual: without this step
    // the next check would look before the timer had run.
    pass(40ms);
    EXPECT_EQ(focused(), searchField());
    EXPECT_EQ(searchField()->text(), "");
    // 3 units at 1500 make 4500. The button writes the amount without a thousands separator,
    // unlike the panel's total label.
    EXPECT_EQ(screen()->cart()->checkoutButton()->labelText(), QStringLiteral("COBRAR ₡4500.00"));

    press(Qt::Key_F2);
    auto* payment = qobject_cast<PaymentDialogContainer*>(topLayer());
    ASSERT_NE(payment, nullptr);
    pass(100ms);
    // Sent to the dialog's content itself, not to the focused widget, so this step does not depend
    // on which payment field holds the focus.
    QTest::keyClick(payment->content(), Qt::Key_Return);
    settle();
    // Storing the sale takes more than one turn of the event loop, so time moves on until the row
    // is in the table, for 5 seconds at most. The longer wait that follows lets the success view
    // finish and close by itself.
    test_support::advanceUntil(
        timers, [&] { return invoiceCount() == 1; }, 5s);
    pass(2500ms);
    EXPECT_EQ(root->dialogs().count(), 0);
    EXPECT_TRUE(cart().state().empty());
    EXPECT_EQ(stockOf(501), 20);  // inventory is off in this shop
    EXPECT_EQ(focused(), searchField());
    EXPECT_EQ(screen()->header()->customerName(), "Consumidor final");
    EXPECT_EQ(screen()->header()->invoiceLabel()->text(), "Factura #000002");
    // A key buffer left running would hold back the keys meant for the next sale.
    EXPECT_FALSE(SaleKeyBuffer::isActive());
}

// A sale that could not be stored: the cashier answers the error with Enter
// or Escape, and F2 and the scanner are hers again at once.
TEST_F(VentasScreenTest, TheSaveErrorClosesFromTheKeyboardAndTheScreenKeepsItsKeys) {
    stored(501, QStringLiteral("Pan baguette"), 20, 1500.0, QStringLiteral("7441001"));
    start();
    // With the closure updated like this, each save in the loop ends in the error dialog and no
    // invoice is written. It is done after start(), so the screen comes up with the closure as the
    // fixture made it.
    context.read(fiscalClosureProvider).updateClosure(closure, clock.now(), QStringLiteral("ok"));
    // Both keys run through the same steps in one screen, so the second turn also shows that the
    // first error left nothing behind that blocks another checkout.
    for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
        scan(QStringLiteral("7441001"));
        press(Qt::Key_F2);
        auto* payment = qobject_cast<PaymentDialogContainer*>(topLayer());
        ASSERT_NE(payment, nullptr);
        pass(100ms);
        QTest::keyClick(payment->content(), Qt::Key_Return);
        test_support::advanceUntil(
            timers, [&] { return topLayer() && topLayer()->objectName() == "checkoutSaveError"; }, 5s);
        // advanceUntil() may also end because its 5 seconds are over, so the layer is checked
        // again before its name is read.
        ASSERT_NE(topLayer(), nullptr);
        ASSERT_EQ(topLayer()->objectName(), "checkoutSaveError");
        press(answer);
        EXPECT_EQ(root->dialogs().count(), 0) << answer;
        EXPECT_EQ(focused(), searchField()) << answer;
        // Pressed with no pass() in between: the focus and F2 must be back as soon as the error
        // closes, not after a delay.
        press(Qt::Key_F2);
        EXPECT_NE(qobject_cast<PaymentDialogContainer*>(topLayer()), nullptr) << answer;
        press(Qt::Key_Escape);
        ASSERT_EQ(root->dialogs().count(), 0);
        // The cancelled payment keeps the scanned line. Without clearing it, the next turn would
        // start its sale with a product already in the cart.
        cart().clearCart();
        settle();
    }
    EXPECT_EQ(invoiceCount(), 0);
    // The last checkout ends once its 400 ms are over.
    pass(500ms);
}

// The refusal comes before anything of a checkout begins: no dialog opens and the key buffer is
// not left running, so the next key still goes to the search.
TEST_F(VentasScreenTest, F2OnAnEmptyCartOnlySaysSo) {
    start();
    press(Qt::Key_F2);
    EXPECT_EQ(shownToast(), "El carrito está vacío");
    EXPECT_EQ(root->dialogs().count(), 0);
    EXPECT_FALSE(SaleKeyBuffer::isActive());
    // The toast is short-lived: after 950 ms of manual time it has to be gone, and shownToast()
    // gives an empty text for a hidden one.
    pass(950ms);
    EXPECT_EQ(shownToast(), "");
    EXPECT_FALSE(screen()->cart()->checkoutButton()->isEnabled());
    EXPECT_EQ(screen()->cart()->checkoutButton()->labelText(), QStringLiteral("CARRITO VACÍO"));
    EXPECT_FALSE(screen()->cart()->checkoutButton()->badge()->isVisible());
}

// With an empty cart Escape leaves without a question, even while the results are open. The text
// survives because it lives in searchQueryProvider, not in the page that goes away.
TEST_F(VentasScreenTest, EscapeInTheSearchLeavesForHomeKeepingTheText) {
    start();
    typed(QStringLiteral("Pan"));
    ASSERT_TRUE(screen()->search()->dropdown()->isVisible());
    press(Qt::Key_Escape);
    EXPECT_EQ(path(), "/inicio");
    EXPECT_EQ(context.read(searchQueryProvider).state(), "Pan");
}

// The same key leads to "/inicio" from the search field, so the dialog has to consume it. If it
// went on to the screen, the path would change under a cashier who merely cancelled a quantity.
TEST_F(VentasScreenTest, EscapeInADialogStaysOnTheScreen) {
    quantityDialog(true);
    start();
    typed(QStringLiteral("Pan"));
    press(Qt::Key_Return);
    ASSERT_NE(quantity(), nullptr);
    press(Qt::Key_Escape);
    EXPECT_EQ(path(), "/ventas");
    EXPECT_EQ(root->dialogs().count(), 0);
    EXPECT_TRUE(cart().state().empty());
    pass(40ms);
    EXPECT_EQ(focused(), searchField());
}

// Here Escape would lose a sale, so a question comes first, and Escape answers it with no. Leaving
// takes the confirm button, so pressing the same key over and over cannot discard the lines.
TEST_F(VentasScreenTest, EscapeWithLinesInTheCartAsksOnceBeforeDiscardingTheSale) {
    start();
    add(7, 2);
    press(Qt::Key_Escape);
    auto* asked = qobject_cast<AppDialog*>(topLayer());
    ASSERT_NE(asked, nullptr);
    // The question is looked for among the dialog's labels by its text, so the test does not
    // depend on the label's object name or place in the layout.
    bool question = false;
    for (const QLabel* label : asked->findChildren<QLabel*>())
        question = question || label->text() == "¿Salir y descartar la venta en curso?";
    EXPECT_TRUE(question);
    press(Qt::Key_Escape);  // the second press by habit keeps the sale
    EXPECT_EQ(root->dialogs().count(), 0);
    EXPECT_EQ(path(), "/ventas");
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{7, 2}}));
    pass(40ms);
    EXPECT_EQ(focused(), searchField());
    // Asked again after the first refusal: keeping the sale must not count as an answer for later
    // presses.
    press(Qt::Key_Escape);
    ASSERT_NE(qobject_cast<AppDialog*>(topLayer()), nullptr);
    click(topLayer()->findChild<QPushButton*>("appDialogConfirm"));
    EXPECT_EQ(path(), "/inicio");
}

// Both sides of the breakpoint are measured: at 1024 px the cart should take 3/10, about 307 px,
// and at 1023 px 4/10, about 409 px. The tolerance of 0.02 is far below the step of 0.1 between
// them, so the two layouts cannot be confused.
TEST_F(VentasScreenTest, TheCartTakesThreeTenthsFrom1024PxOfBody) {
    for (const auto& [width, left, right] : std::vector<std::tuple<int, int, int>>{{1024, 7, 3}, {1023, 6, 4}}) {
        // The old root was given a pointer to the fixture's route table, and start() assigns that
        // table anew, so the root goes first.
        root.reset();
        start(width);
        const double ratio = double(screen()->cart()->width() + 1) / double(width);
        EXPECT_NEAR(ratio, double(right) / (left + right), 0.02) << width;
    }
}

// For "12" the expected list comes from three kinds of match: ids 12, 120 and 1200 begin with it,
// 512 has it in its name and 513 inside its barcode 00129. 121 would match by id but is inactive.
// The list is in ascending order of id.
TEST_F(VentasScreenTest, SearchListsActiveMatchesByIdNameAndCodeEightAtMost) {
    stored(12, QStringLiteral("Queque"));
    stored(120, QStringLiteral("Galleta"));
    stored(1200, QStringLiteral("Bolillo"));
    stored(512, QStringLiteral("Pan 12 granos"));
    stored(513, QStringLiteral("Dona"), 20, 1000.0, QStringLiteral("00129"));
    stored(514, QStringLiteral("Empanada"));  // id 514 does not start with 12
    stored(121, QStringLiteral("Viejo"), 20, 1000.0, {}, false, false);
    start();
    typed(QStringLiteral("12"));
    std::vector<qint64> ids;
    for (const ProductModel& p : screen()->search()->results()) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<qint64>{12, 120, 512, 513, 1200}));

    // Seven more ids, 1210 to 1216, bring the matches from 5 to 12. results() holds them all,
    // while the dropdown cuts what it shows to 8 rows.
    for (qint64 id = 1210; id < 1217; ++id) stored(id, QStringLiteral("Rosca %1").arg(id));
    reloadCatalogue();
    SearchResultsDropdown* dropdown = screen()->search()->dropdown();
    EXPECT_EQ(screen()->search()->results().size(), 12u);
    EXPECT_EQ(dropdown->shownRows(), 8);
    EXPECT_EQ(dropdown->highlight(), 0);
    // The highlight moves over the 8 shown rows and wraps at both ends: up from row 0 gives row 7,
    // and down from row 7 gives row 0 again. Wrapping over the 12 results would leave it on a row
    // nobody sees.
    press(Qt::Key_Up);
    EXPECT_EQ(dropdown->highlight(), 7);
    press(Qt::Key_Down);
    EXPECT_EQ(dropdown->highlight(), 0);
    // Two steps put the highlight on row 2. "121" still matches seven products, so row 2 exists
    // and is kept; "1210" leaves one row, so the highlight has to fall back to 0.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    typed(QStringLiteral("1"));  // "121": still more than three rows
    EXPECT_EQ(dropdown->highlight(), 2);
    typed(QStringLiteral("0"));  // "1210": one row
    EXPECT_EQ(dropdown->shownRows(), 1);
    EXPECT_EQ(dropdown->highlight(), 0);
    EXPECT_EQ(focused(), searchField());
}

// Enter must not simply take the first row. For "750" the list begins with id 30, whose name holds
// 7501; for "8801750" it begins with id 40, whose longer code contains the one read. An exact id
// or barcode goes before both.
TEST_F(VentasScreenTest, AScannerBurstAddsTheExactCodeAndKeepsTheFocus) {
    stored(30, QStringLiteral("Galleta 7501"));
    stored(750, QStringLiteral("Pan dulce"));
    stored(40, QStringLiteral("Leche"), 20, 1000.0, QStringLiteral("88017501"));
    stored(41, QStringLiteral("Queso"), 20, 1000.0, QStringLiteral("8801750"));
    start();
    // The first fuzzy match is listed first; the exact id or code is added.
    for (const auto& [code, added] : std::vector<std::pair<QString, qint64>>{{"750", 750}, {"8801750", 41}}) {
        SCOPED_TRACE(code.toStdString());
        cart().clearCart();
        typed(code);
        // Guards the test itself: if the wanted product were listed first, adding the first row
        // would pass as well and the exact match would not be proved.
        EXPECT_NE(screen()->search()->results().front().id, added);
        press(Qt::Key_Return);
        EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{added, 1}}));
        EXPECT_EQ(searchField()->text(), "");
        pass(40ms);
        EXPECT_EQ(focused(), searchField());
    }
    // A code that matches nothing stays in the field and adds nothing.
    typed(QStringLiteral("999999"));
    press(Qt::Key_Return);
    EXPECT_EQ(searchField()->text(), "999999");
    // The one line is product 41 from the loop's last turn, so the unknown code added nothing to
    // it.
    EXPECT_EQ(cart().state().size(), 1u);
}

// The text stays after a refusal, where an accepted product clears it. The cashier still sees what
// was asked for, with the row marked as sold out.
TEST_F(VentasScreenTest, AProductTheStockRefusesLeavesTheText) {
    blockWithoutStock(true, true);
    stored(600, QStringLiteral("Pastel"), 0);
    start();
    typed(QStringLiteral("Pastel"));
    press(Qt::Key_Return);
    EXPECT_TRUE(cart().state().empty());
    EXPECT_EQ(searchField()->text(), "Pastel");
    EXPECT_EQ(shownToast(), "Pastel no tiene stock disponible.");
    EXPECT_EQ(screen()->search()->results().front().id, 600);
    EXPECT_EQ(screen()->search()->dropdown()->row(0)->stock()->text(), "Agotado");
}

// The two selections follow each other without the event loop running between them, as with a
// double click. The first makes the section busy, and the second is dropped instead of queued: one
// dialog opens, and product 8 never reaches the cart.
TEST_F(VentasScreenTest, OneAdditionAtATime) {
    quantityDialog(true);
    start();
    VentasSearchSection* section = screen()->search();
    section->handleProductSelected(product(7));
    section->handleProductSelected(product(8));
    settle();
    EXPECT_TRUE(section->isBusy());
    EXPECT_EQ(root->dialogs().count(), 1);
    press(Qt::Key_Return);
    press(Qt::Key_Return);  // the dialog is gone: this Enter adds nothing more
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{7, 1}}));
    // The section has to be free again once the dialog is accepted; if it stayed busy, later
    // products would be dropped too.
    EXPECT_FALSE(section->isBusy());
}

TEST_F(VentasScreenTest, QuantityDialogAddsWhatTheFieldSays) {
    quantityDialog(true);
    // act changes the field, open says whether the dialog is still up after Enter, and added is
    // what product 7 then has in the cart. An untouched or empty field counts as 1, while zeros
    // are refused and keep the dialog open.
    struct Case {
        const char* name;
        std::function<void(QuantityDialog&)> act;
        bool open;
        qint64 added;
    };
    const std::vector<Case> cases = {
        {"untouched", [](QuantityDialog&) {}, false, 1},
        {"emptied", [](QuantityDialog& d) { d.field()->clear(); }, false, 1},
        {"0", [](QuantityDialog& d) { d.field()->setText("0"); }, true, 0},
        {"00", [](QuantityDialog& d) { d.field()->setText("00"); }, true, 0},
        {"5 then plus",
         [this](QuantityDialog& d) {
             // Typed through the keyboard, so the 5 replaces the selected "1" and the step makes
             // 6. The other cases set or clear the text directly.
             typed("5");
             d.step(+1);
         },
         false, 6},
        {"minus at 1", [](QuantityDialog& d) { d.step(-1); }, false, 1},
        {"99 then plus",
         [](QuantityDialog& d) {
             // The step goes from two digits to three: 99 + 1 is added as 100, not cut to the old
             // width.
             d.field()->setText("99");
             d.step(+1);
         },
         false, 100},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cart().clearCart();
        screen()->search()->handleProductSelected(product(7));
        settle();
        ASSERT_NE(quantity(), nullptr);
        EXPECT_EQ(quantity()->field()->selectedText(), "1");
        c.act(*quantity());
        press(Qt::Key_Return);
        EXPECT_EQ(quantity() != nullptr, c.open);
        EXPECT_EQ(cart().unitsOf(7), c.added);
        // A refused zero leaves its dialog open; it is closed here so the next case starts with
        // none and its own product is not dropped as a second addition.
        if (quantity()) press(Qt::Key_Escape);
        EXPECT_EQ(root->dialogs().count(), 0);
    }
}

// The limit is the stock less what the cart already holds: 5 - 3 leaves 2. So 3 is refused
// although it is below the stock of 5, and 2 is accepted, which fills the cart up to 5.
TEST_F(VentasScreenTest, QuantityDialogKeepsTheStockRuleWithTheCartsUnits) {
    quantityDialog(true);
    blockWithoutStock(true, true);
    start();
    add(8, 3);  // "Queque", 5 in stock
    screen()->search()->handleProductSelected(product(8));
    settle();
    ASSERT_NE(quantity(), nullptr);
    quantity()->field()->setText("3");
    // F2 and the keypad's Enter accept the dialog just as Return does. In the dialog F2 confirms
    // the quantity and does not start a checkout.
    press(Qt::Key_F2);
    EXPECT_NE(quantity(), nullptr);
    EXPECT_EQ(shownToast(), "Solo hay 2 unidades disponibles de Queque.");
    EXPECT_EQ(cart().unitsOf(8), 3);
    quantity()->field()->setText("2");
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cart().unitsOf(8), 5);
}

// Each way out has to call the closing callback exactly once: none would leave the search without
// its focus, and two would restore it twice.
TEST_F(VentasScreenTest, EveryWayOutOfTheQuantityDialogRestoresTheFocusOnce) {
    quantityDialog(true);
    start();
    struct Case {
        const char* name;
        std::function<void()> close;
        // Escape, the cancel button and the cross give the product up and empty the search. A
        // click on the barrier beside the dialog closes it too but keeps the text.
        bool clearsSearch;
    };
    const std::vector<Case> cases = {
        {"Esc", [this] { press(Qt::Key_Escape); }, true},
        {"Cancelar", [this] { click(quantity()->findChild<QPushButton*>("quantityCancel")); }, true},
        {"cross", [this] { click(quantity()->findChild<QToolButton*>("quantityClose")); }, true},
        {"barrier", [this] { QTest::mouseClick(root->dialogs().top(), Qt::LeftButton, {}, QPoint(5, 5)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int closed = 0;
        auto shown = showQuantityDialog(screen(), ventasScreenDeps(context), product(7), [&closed] { ++closed; });
        settle();
        // Set after the dialog has opened, so that an empty query at the end can be due to the
        // closing alone.
        context.read(searchQueryProvider).set(QStringLiteral("pan"));
        c.close();
        settle();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(root->dialogs().count(), 0);
        EXPECT_EQ(context.read(searchQueryProvider).state(), c.clearsSearch ? "" : "pan");
        EXPECT_TRUE(cart().state().empty());
    }
}

// Covers the gap between choosing a product and seeing its dialog. The field takes digits up to a
// length of four: "1.5" loses its point and gives 15, "12345" gives 1234, and with no keys at all
// the usual 1 stands.
TEST_F(VentasScreenTest, KeysTypedWhileTheQuantityDialogOpensAreReplayed) {
    quantityDialog(true);
    start();
    const std::pair<const char*, const char*> cases[] = {{"12", "12"}, {"1.5", "15"}, {"12345", "1234"}, {"", "1"}};
    for (const auto& [keys, shown] : cases) {
        SCOPED_TRACE(keys);
        // This moves the focus from the search to the screen itself. The keys typed next are held
        // back for the dialog and must not show up in the search field.
        screen()->prepareForDialog(true);
        EXPECT_EQ(focused(), screen());
        typed(QString::fromUtf8(keys));
        EXPECT_EQ(searchField()->text(), "");
        auto opened = showQuantityDialog(screen(), ventasScreenDeps(context), product(7), {});
        settle();
        ASSERT_NE(quantity(), nullptr);
        EXPECT_EQ(quantity()->field()->text(), shown);
        // Once the dialog has its field the buffer has to end, or the keys meant for the dialog
        // would still be collected.
        EXPECT_FALSE(SaleKeyBuffer::isActive());
        press(Qt::Key_Escape);
    }
}

// A favourite with no stock is still listed, an inactive one is not, so two of the three stored
// products get a tile. A name made of digits alone, like "500", is drawn in the numeric style.
TEST_F(VentasScreenTest, FavouritesShowActiveFavouritesAndStepAsideForTheSearch) {
    stored(500, QStringLiteral("500"), 0, 500.0, {}, true);
    stored(501, QStringLiteral("Pan"), 4, 700.0, {}, true);
    stored(502, QStringLiteral("Viejo"), 4, 700.0, {}, true, false);
    start();
    VentasProductGrid* grid = screen()->grid();
    ASSERT_EQ(grid->tiles().size(), 2u);
    EXPECT_TRUE(grid->tiles()[0]->numericStyle());
    EXPECT_FALSE(grid->tiles()[1]->numericStyle());
    typed(QStringLiteral("x"));
    // While the search has text a notice stands in for the favourites. Deleting the text brings
    // them back, still two.
    EXPECT_TRUE(grid->findChild<QWidget*>("favouritesFiltered")->isVisible());
    press(Qt::Key_Backspace);
    EXPECT_FALSE(grid->findChild<QWidget*>("favouritesFiltered")->isVisible());
    EXPECT_EQ(grid->tiles().size(), 2u);
}

TEST_F(VentasScreenTest, TheFavouritesAreMadeAgainOnlyWhenWhatTheyShowChanges) {
    stored(501, QStringLiteral("Pan"), 4, 700.0, {}, true);
    stored(502, QStringLiteral("Queque"), 4, 900.0, {}, true);
    start();
    VentasProductGrid* grid = screen()->grid();
    // A copy of the widget pointers: comparing it later tells whether the same tiles are still
    // there, which comparing their contents could not.
    const std::vector<FavouriteTile*> made = grid->tiles();
    ASSERT_EQ(made.size(), 2u);
    // A search and a reload of unchanged products both reach the grid, yet neither may rebuild it.
    typed(QStringLiteral("p"));
    press(Qt::Key_Backspace);
    reloadCatalogue();
    EXPECT_EQ(grid->tiles(), made);

    // Written straight to the table, past the catalogue, so the new price is seen after the reload
    // and not before.
    db.connection().execute(QStringLiteral("UPDATE products SET price = 750 WHERE id = 501"));
    reloadCatalogue();
    ASSERT_EQ(grid->tiles().size(), 2u);
    EXPECT_NE(grid->tiles(), made);
    EXPECT_EQ(grid->tiles()[0]->product().price, 750.0);
}

TEST_F(VentasScreenTest, TheKeyIsEchoedBeforeItsResultsAndEnterSeesThemAll) {
    stored(12, QStringLiteral("Queque"));
    stored(512, QStringLiteral("Pan 12 granos"));
    start();
    // Uses keyClicks directly, because typed() also settles and would let the search finish. The
    // text has to appear at once and the results may follow, so a slow search does not hold up
    // typing.
    QTest::keyClicks(focused(), QStringLiteral("12"));
    EXPECT_EQ(searchField()->text(), "12");
    EXPECT_TRUE(screen()->search()->results().empty());
    settle();
    EXPECT_EQ(screen()->search()->results().size(), 2u);
    EXPECT_TRUE(screen()->search()->dropdown()->isVisible());

    // A scanner's read and its Enter in one burst: the code's own product.
    screen()->search()->bar()->clearSearch(true);
    settle();
    // Nothing settles between the digits and Enter, so Enter arrives before the results of "512"
    // have been shown. It must still resolve the full code and not act on an older or empty list.
    QTest::keyClicks(focused(), QStringLiteral("512"));
    QTest::keyClick(focused(), Qt::Key_Return);
    settle();
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{512, 1}}));
}

// All four combinations are tried, since neither setting alone may block a sale. The mark and the
// click have to agree: a marked tile adds nothing, and an unmarked one adds a unit although the
// stock is 0.
TEST_F(VentasScreenTest, OutOfStockFavouritesAreMarkedOnlyWithBothSettings) {
    stored(500, QStringLiteral("Pan"), 0, 500.0, {}, true);
    start();
    const std::tuple<bool, bool, bool> cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& [inventory, block, marked] : cases) {
        SCOPED_TRACE(testing::Message() << inventory << block);
        // Emptied each time so that unitsOf() counts this turn's click alone.
        cart().clearCart();
        blockWithoutStock(inventory, block);
        VentasProductGrid* grid = screen()->grid();
        ASSERT_EQ(grid->tiles().size(), 1u);
        EXPECT_EQ(grid->tiles()[0]->outOfStock(), marked);
        click(grid->tiles()[0]);
        EXPECT_EQ(cart().unitsOf(500), marked ? 0 : 1);
    }
}

TEST_F(VentasScreenTest, GridColumnsFollowTheWidth) {
    stored(500, QStringLiteral("Pan"), 5, 500.0, {}, true);
    start(1280);
    VentasProductGrid* grid = screen()->grid();
    for (const auto& [width, columns] : std::vector<std::pair<int, int>>{{279, 2}, {700, 5}, {2000, 8}}) {
        grid->setFixedWidth(width);
        settle();
        // The expected count is worked out from the width of the scroll area inside the grid, the
        // space the tiles really have, and not from the fixed width given to the grid.
        EXPECT_EQ(grid->columns(),
                  VentasProductGrid::columnsFor(grid->findChild<QWidget*>("favouritesScroll")->width()))
            << width;
    }
}

// Three of product 8 and one of product 7 make the total of 10,500. The buttons of a card work on
// its own line, and the card stays in place as the quantity changes, so the pointer taken here is
// still good for the later clicks.
TEST_F(VentasScreenTest, CartButtonsChangeTheLineAndPlusKeepsTheStockRule) {
    blockWithoutStock(true, true);
    start();
    add(8, 3);
    add(7);
    CartPanel* panel = screen()->cart();
    ASSERT_EQ(panel->lines().size(), 2u);
    CartLineCard* queque = panel->lines()[0];
    EXPECT_EQ(panel->totalLabel()->text(), "₡10,500.00");
    click(queque->findChild<QToolButton*>("cartLineMinus"));
    EXPECT_EQ(cart().unitsOf(8), 2);
    EXPECT_EQ(queque->quantity()->text(), "2");
    // From 2 units, three clicks reach the stock of 5 and the fourth is refused with the toast.
    for (int i = 0; i < 4; ++i) click(queque->findChild<QToolButton*>("cartLinePlus"));
    EXPECT_EQ(cart().unitsOf(8), 5);  // the stock is 5
    EXPECT_EQ(shownToast(), "Queque no tiene stock disponible.");
    click(panel->lines()[1]->findChild<QToolButton*>("cartLineRemove"));
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{8, 5}}));
    // The fifth minus takes the last unit, which removes the line instead of leaving it at 0, and
    // the empty-cart view appears.
    for (int i = 0; i < 5; ++i) click(panel->lines()[0]->findChild<QToolButton*>("cartLineMinus"));
    EXPECT_TRUE(cart().state().empty());
    EXPECT_TRUE(panel->findChild<QWidget*>("cartEmpty")->isVisible());
}

TEST_F(VentasScreenTest, ARefusedCheckoutStillCompletesAfter400Ms) {
    start();
    add(7);
    click(screen()->cart()->checkoutButton());
    auto* payment = qobject_cast<PaymentDialogContainer*>(topLayer());
    ASSERT_NE(payment, nullptr);
    pass(100ms);
    // Logging out with the payment dialog already open makes the checkout refuse after Enter: the
    // dialog closes, no invoice is stored and the cart keeps its line.
    context.read(authProvider).logout();
    QTest::keyClick(payment->content(), Qt::Key_Return);
    settle();
    test_support::advanceUntil(
        timers, [&] { return root->dialogs().count() == 0; }, 5s);
    settle();
    EXPECT_EQ(invoiceCount(), 0);
    EXPECT_EQ(cart().state().size(), 1u);
    root->dialogs().closeAll();
    // The focus is taken off the search by hand, so what brings it back later can be the delayed
    // end of the checkout and nothing earlier.
    searchField()->clearFocus();
    screen()->setFocus();
    // Two steps around the 400 ms: after 390 the focus must still be away, and after 490 it must
    // have returned. A checkout that never completed would fail the second check.
    pass(390ms);
    EXPECT_NE(focused(), searchField());
    pass(100ms);
    EXPECT_EQ(focused(), searchField());
}

// The reset button shows while a customer is chosen and hides again after use, so with the default
// customer there is nothing to press.
TEST_F(VentasScreenTest, HeaderResetsTheCustomerWithAMessage) {
    start();
    VentasHeader* header = screen()->header();
    EXPECT_FALSE(header->resetButton()->isVisible());
    context.read(selectedCustomerProvider).set(marta());
    settle();
    EXPECT_EQ(header->customerName(), "Marta Solano");
    EXPECT_TRUE(header->resetButton()->isVisible());
    click(header->resetButton());
    EXPECT_EQ(header->customerName(), "Consumidor final");
    EXPECT_FALSE(header->resetButton()->isVisible());
    EXPECT_EQ(shownToast(), "Cliente restablecido a Consumidor Final");
    // The focus is moved off the search on purpose; the reset has to bring it back within the 140
    // ms that follow.
    screen()->setFocus();
    pass(140ms);
    EXPECT_EQ(focused(), searchField());
}

TEST_F(VentasScreenTest, SellingWithoutTheRightAsksForTheAdministrator) {
    // The unlock dialog checks against the stored administrator password, so one is set first.
    // Then a second account, without the right to sell, is logged in before the screen starts.
    context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
    account(QStringLiteral("mirón"));
    login(QStringLiteral("mirón"));
    start();
    add(7);
    CheckoutButton* button = screen()->cart()->checkoutButton();
    EXPECT_TRUE(button->showsLock());
    // For this account F2 leads to the unlock dialog first. The checkout goes on by itself after
    // the right password: no second F2 is sent before the payment dialog is expected.
    press(Qt::Key_F2);
    ASSERT_NE(topLayer(), nullptr);
    ASSERT_EQ(topLayer()->objectName(), "adminUnlockDialog");
    topLayer()->findChild<QLineEdit*>("adminUnlockPassword")->setText(QString::fromLatin1(kPassword));
    click(topLayer()->findChild<QWidget*>("adminUnlockConfirm"));
    test_support::advanceUntil(
        timers, [&] { return qobject_cast<PaymentDialogContainer*>(topLayer()) != nullptr; }, 5s);
    EXPECT_NE(qobject_cast<PaymentDialogContainer*>(topLayer()), nullptr);
    // The lock on the button goes as well, so the unlocking holds for the button and not just for
    // the dialog it opened.
    EXPECT_FALSE(button->showsLock());
}

// The message gives way to the usual title by itself once its 4000 ms are over. The cashier's name
// follows the session while the screen stays open, with a fixed text when nobody is logged in.
TEST_F(VentasScreenTest, TopBarFollowsTheMessageAndTheSession) {
    start();
    context.read(topMessageProvider).showFor(QStringLiteral("Venta #3 guardada correctamente"), 4000ms);
    settle();
    EXPECT_TRUE(screen()->topBar()->showsMessage());
    EXPECT_EQ(screen()->topBar()->centreText(), "Venta #3 guardada correctamente");
    pass(4100ms);
    EXPECT_FALSE(screen()->topBar()->showsMessage());
    context.read(authProvider).logout();
    settle();
    EXPECT_EQ(screen()->topBar()->cashierText(), "Cajero no asignado");
}

TEST_F(VentasScreenTest, FloatingKeyboardFieldsLeaveTheFocusOnTheScreen) {
    // Set before start(), because the screen decides at start-up where its first focus goes.
    general([](GeneralSettingsModel& s) { s.keyboardFloatingFieldsEnabled = true; });
    quantityDialog(true);
    start();
    EXPECT_EQ(focused(), screen());
    screen()->search()->handleProductSelected(product(7));
    settle();
    press(Qt::Key_Return);
    pass(40ms);
    EXPECT_EQ(cart().unitsOf(7), 1);
    EXPECT_EQ(focused(), screen());
    // Well over three seconds after the sale the focus is still on the screen, and digits typed
    // there must not end up in the search field.
    pass(3100ms);
    typed(QStringLiteral("12"));
    EXPECT_EQ(searchField()->text(), "");
}

TEST_F(VentasScreenTest, TheBackButtonLeadsHome100MsAfterTheRelease) {
    start();
    VentasBackButton* back = screen()->topBar()->backButton();
    // Press and release are sent apart so the shrunken button can be seen in between; a single
    // click would be back at full size before the check.
    QTest::mousePress(back, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(back->scale(), VentasBackButton::kPressedScale);
    QTest::mouseRelease(back, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(back->scale(), 1.0);
    // 50 ms after the release the page is still there, and at 110 ms it has changed. The wait lets
    // the button's movement be seen before the screen goes.
    pass(50ms);
    EXPECT_EQ(path(), "/ventas");
    pass(60ms);
    EXPECT_EQ(path(), "/inicio");
}

// A scan is digits and Enter, just what the quantity dialog takes for an answer. The burst has to
// be recognised by its 5 ms spacing, taken back out of the field together with its Enter, and kept
// until the open dialog is answered.
TEST_F(VentasScreenTest, AScanNeverBecomesTheQuantityOfTheDialogBeforeIt) {
    quantityDialog(true);
    stored(161, QStringLiteral("Harina"), 20, 1500.0, QStringLiteral("7441000000161"));
    stored(48, QStringLiteral("Azúcar"), 20, 1800.0, QStringLiteral("7441000000048"));
    start();
    struct Case {
        const char* name;
        std::function<void()> secondScan;
        qint64 firstQuantity;
    };
    const std::vector<Case> cases = {
        {"into the open dialog", [this] { scan(QStringLiteral("7441000000048")); }, 1},
        {"after digits typed by hand",
         [this] {
             // At 150 ms apart the 3 counts as typing and stays. The scan right after it must
             // neither add its digits to the 3 nor confirm it with its Enter.
             typedByHand(QStringLiteral("3"));
             scan(QStringLiteral("7441000000048"));
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cart().clearCart();
        scan(QStringLiteral("7441000000161"));
        ASSERT_NE(quantity(), nullptr);
        c.secondScan();
        ASSERT_NE(quantity(), nullptr);
        EXPECT_EQ(quantity()->field()->text(), QString::number(c.firstQuantity));
        // This Enter adds the first product alone. The kept read is then taken up on its own and
        // opens the second dialog, so two scans give two lines with separate quantities.
        press(Qt::Key_Return);
        EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{161, c.firstQuantity}}));
        ASSERT_NE(quantity(), nullptr);  // the kept scan asks for its own quantity
        press(Qt::Key_Return);
        EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{161, c.firstQuantity}, {48, 1}}));
        EXPECT_EQ(root->dialogs().count(), 0);
        EXPECT_TRUE(screen()->keptReads().isEmpty());
    }
}

// The same two scans at three distances, first in a normal window and then in one that Qt does not
// count as active. The order of the outer loop matters: the changed flags are not put back
// afterwards.
TEST_F(VentasScreenTest, ASecondScanSoonAfterTheFirstIsItsOwnLineWhateverQtCountsActive) {
    quantityDialog(true);
    stored(161, QStringLiteral("Pan baguette"), 20, 1500.0, QStringLiteral("7441000000161"));
    stored(48, QStringLiteral("Azúcar"), 20, 1800.0, QStringLiteral("7441000000048"));
    start();
    for (const bool flagsChanged : {false, true}) {
        if (flagsChanged) flagsChangedUnderTheSystem();
        // The gap moves the timers only; the key stamps of two scans are 1000 ms apart in any
        // case. With 0 ms pass() advances nothing but still settles.
        for (const std::chrono::milliseconds gap : {0ms, 300ms, 1200ms}) {
            SCOPED_TRACE(testing::Message() << "flags changed " << flagsChanged << ", " << gap.count() << " ms");
            cart().clearCart();
            scanKeys(QStringLiteral("7441000000161"));
            pass(gap);
            scanKeys(QStringLiteral("7441000000048"));
            settle();
            ASSERT_NE(quantity(), nullptr);
            EXPECT_EQ(quantity()->field()->text(), "1");
            // enter() sends to the native window, where press() would need a focused widget, and
            // after the change of flags the application has none.
            enter();
            EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{161, 1}}));
            ASSERT_NE(quantity(), nullptr);  // the kept scan asks for its own quantity
            enter();
            EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{161, 1}, {48, 1}}));
            EXPECT_EQ(root->dialogs().count(), 0);
        }
    }
}

TEST_F(VentasScreenTest, AScanWhileThePaymentDialogIsUpIsNeverTheAmountAndIsAddedAfter) {
    // Eight digits: as an amount it would pay the sale.
    stored(48, QStringLiteral("Azúcar"), 50, 1800.0, QStringLiteral("12345670"));
    start();
    struct Case {
        const char* name;
        std::chrono::milliseconds opening;
        int closingKey;
        // After a cancel the sold product is still there and the scanned one joins it. After a
        // payment the cart is emptied first, so the scan begins the next sale.
        std::vector<std::pair<qint64, qint64>> cartAfter;
        // A running total over the whole loop, which is why the paid case comes last: the counts
        // are 0, 0 and 1.
        qint64 invoices;
    };
    const std::vector<Case> cases = {
        {"while it opens, then cancelled", 0ms, Qt::Key_Escape, {{7, 1}, {48, 1}}, 0},
        {"while it is open, then cancelled", 100ms, Qt::Key_Escape, {{7, 1}, {48, 1}}, 0},
        {"while it is open, then paid", 100ms, Qt::Key_Return, {{48, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cart().clearCart();
        add(7);
        pass(40ms);
        press(Qt::Key_F2);
        // A guarded pointer, because the dialog can be deleted while time moves on. It turns null
        // then, and the assertion after the scan fails cleanly instead of reading a dead object.
        QPointer<PaymentDialogContainer> payment = qobject_cast<PaymentDialogContainer*>(topLayer());
        ASSERT_NE(payment, nullptr);
        pass(c.opening);
        scan(QStringLiteral("12345670"));
        pass(100ms);
        ASSERT_TRUE(payment);
        // The scan's Enter must not have pressed the pay button: neither a running nor a finished
        // payment is allowed here.
        EXPECT_FALSE(payment->model().isProcessing() || payment->model().isSuccess());
        EXPECT_NE(payment->content()->currentInput()->field()->text(), "12345670");
        EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{7, 1}}));
        // The stamp moves 150 ms on, so the closing key counts as pressed by hand and not as the
        // tail of the scan.
        keyClock += 150;
        timedKey(c.closingKey, {});
        test_support::advanceUntil(
            timers, [&] { return root->dialogs().count() == 0; }, 5s);
        pass(100ms);
        EXPECT_EQ(invoiceCount(), c.invoices);
        EXPECT_EQ(cartLines(), c.cartAfter);
        EXPECT_TRUE(screen()->keptReads().isEmpty());
        EXPECT_EQ(focused(), searchField());
    }
    // The paid sale's success animation runs to its end inside the test.
    pass(5s);
    // The read arrived during the payment, yet it must not be on the invoice that payment stored.
    EXPECT_EQ(number(db.connection(), QStringLiteral("SELECT COUNT(*) FROM invoice_items WHERE product_id = 48")), 0);
}

// Keys that arrive before the dialog is up are told apart by their speed: the slow 2 becomes the
// quantity of product 7, while the fast read is set aside for its own dialog.
TEST_F(VentasScreenTest, AScanWhileTheQuantityDialogOpensIsKeptAndHandTypingReplayed) {
    quantityDialog(true);
    stored(48, QStringLiteral("Azúcar"), 20, 1800.0, QStringLiteral("7441000000048"));
    start();
    screen()->prepareForDialog(true);
    typedByHand(QStringLiteral("2"));
    scan(QStringLiteral("7441000000048"));
    // The dialog is opened directly, without the search section, so the callback has to give the
    // focus back itself.
    auto opened = showQuantityDialog(screen(), ventasScreenDeps(context), product(7),
                                     [this] { screen()->restoreSearchFocusFromRoot(); });
    settle();
    ASSERT_NE(quantity(), nullptr);
    EXPECT_EQ(quantity()->field()->text(), "2");
    press(Qt::Key_Return);
    pass(40ms);
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{7, 2}}));
    ASSERT_NE(quantity(), nullptr);
    press(Qt::Key_Return);
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{7, 2}, {48, 1}}));
}

// A touch can leave the focus on a tile or a cart button. The scan follows at once, with no time
// for a delayed return of the focus, and its first digit must already count.
TEST_F(VentasScreenTest, AScanAfterAnyTouchOfTheScreenReachesTheSearch) {
    blockWithoutStock(true, true);
    stored(500, QStringLiteral("Pan agotado"), 0, 500.0, {}, true);
    stored(48, QStringLiteral("Azúcar"), 50, 1800.0, QStringLiteral("7441000000048"));
    start();
    struct Case {
        const char* name;
        std::function<void()> touch;
    };
    // The card is looked up when the touch happens, not when the table is built: the cart is
    // filled inside the loop, and a pointer taken here would find no line.
    const auto cartButton = [this](const char* name) {
        return [this, name] { click(screen()->cart()->lines().front()->findChild<QToolButton*>(name)); };
    };
    const std::vector<Case> cases = {
        {"a refused tile", [this] { click(screen()->grid()->tiles().front()); }},
        {"the cart's plus", cartButton("cartLinePlus")},
        {"the cart's minus", cartButton("cartLineMinus")},
        {"the cart's bin", cartButton("cartLineRemove")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cart().clearCart();
        // Two units, so the plus stays below the stock of 5 and the minus leaves a line behind.
        // Only the bin empties the cart before the scan.
        add(8, 2);
        pass(40ms);
        c.touch();
        scan(QStringLiteral("7441000000048"));
        EXPECT_EQ(cart().unitsOf(48), 1);
        pass(40ms);
        EXPECT_EQ(focused(), searchField());
        EXPECT_EQ(searchField()->text(), "");
    }
}

// Two waits bound the moment: first until the success view shows, then, after the scan, until the
// invoice is stored. The scanned product must be missing from that invoice and stand alone in the
// new cart.
TEST_F(VentasScreenTest, AScanDuringTheSaleSuccessGoesToTheNextSale) {
    stored(48, QStringLiteral("Azúcar"), 50, 1800.0, QStringLiteral("7441000000048"));
    start();
    add(7);
    press(Qt::Key_F2);
    QPointer<PaymentDialogContainer> payment = qobject_cast<PaymentDialogContainer*>(topLayer());
    ASSERT_NE(payment, nullptr);
    pass(100ms);
    QTest::keyClick(payment->content(), Qt::Key_Return);
    settle();
    test_support::advanceUntil(
        timers, [&] { return payment && payment->showsSuccess(); }, 5s);
    scan(QStringLiteral("7441000000048"));
    test_support::advanceUntil(
        timers, [&] { return invoiceCount() == 1; }, 5s);
    pass(2500ms);
    EXPECT_EQ(root->dialogs().count(), 0);
    EXPECT_EQ(number(db.connection(), QStringLiteral("SELECT COUNT(*) FROM invoice_items WHERE product_id = 48")), 0);
    EXPECT_EQ(cartLines(), (std::vector<std::pair<qint64, qint64>>{{48, 1}}));
    EXPECT_EQ(focused(), searchField());
}

// Finds controls covered by another widget, which a click sent straight to the control would not
// notice. Both window sizes are tried because the layout moves with them.
TEST_F(VentasScreenTest, EveryControlOfTheScreenIsWhatTheMouseFindsAtItsCentre) {
    stored(500, QStringLiteral("Pan"), 5, 500.0, {}, true);
    start();
    add(7);
    for (const QSize size : {QSize(1366, 768), QSize(1024, 700)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        root->resize(size);
        settle();
        std::vector<QWidget*> controls;
        for (QAbstractButton* button : screen()->findChildren<QAbstractButton*>()) controls.push_back(button);
        // The back button and the tiles are added by hand so they are checked whether or not the
        // search for QAbstractButton finds them; a control listed twice is merely checked twice.
        controls.push_back(screen()->topBar()->backButton());
        for (QWidget* tile : screen()->grid()->tiles()) controls.push_back(tile);
        for (QWidget* control : controls) {
            if (!control->isVisibleTo(root.get()) || !control->isEnabled()) continue;
            const QPoint centre = control->mapTo(root.get(), control->rect().center());
            QWidget* found = root->childAt(centre);
            // childAt() gives the innermost widget, so a label inside a tile is as good as the
            // tile. With nothing at that point found is null, and both halves of the condition are
            // false.
            EXPECT_TRUE(found == control || control->isAncestorOf(found))
                << control->objectName().toStdString() << " is under "
                << (found ? found->metaObject()->className() + std::string(" ") + found->objectName().toStdString()
                          : std::string("nothing"));
        }
    }
    // A plain click through the window, where the mouse would land.
    VentasBackButton* back = screen()->topBar()->backButton();
    // Sent to the native window, so Qt itself has to find the button under the point. The 120 ms
    // cover the button's delay of 100 ms before it leads home.
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, back->mapTo(root.get(), back->rect().center()));
    pass(120ms);
    EXPECT_EQ(path(), "/inicio");
}

TEST_F(VentasScreenTest, AtTheSmallestWindowTheCartAndTheCheckoutShowEverythingWhole) {
    stored(502, QStringLiteral("Harina de trigo especial para panadería 25 kg"), 50, 13000.0);
    start();
    add(502, 3);
    add(7, 2);
    for (const QSize size : {QSize(1366, 768), QSize(1024, 700)}) {
        SCOPED_TRACE(size.width());
        root->resize(size);
        settle();
        // The viewport is what can be seen of the lines; measured against it, a button that is
        // scrolled out or cut at the edge fails, even if it lies within the scroll area's
        // contents.
        const QWidget* viewport = screen()->cart()->findChild<QScrollArea*>("cartLines")->viewport();
        const QRect visible(viewport->mapTo(root.get(), QPoint(0, 0)), viewport->size());
        for (CartLineCard* card : screen()->cart()->lines()) {
            for (QToolButton* button : card->findChildren<QToolButton*>()) {
                const QRect at(button->mapTo(root.get(), QPoint(0, 0)), button->size());
                EXPECT_TRUE(visible.contains(at)) << button->objectName().toStdString();
            }
            const QFontMetrics metrics(card->name()->font());
            // The long name may wrap to two lines of text and no more, with 2 px to spare for
            // rounding.
            EXPECT_LE(card->name()->heightForWidth(card->name()->width()), 2 * metrics.lineSpacing() + 2);
        }
        QLabel* label = screen()->cart()->checkoutButton()->label();
        // 3 units at 13000 make 39000, and two of product 7 bring the rest. The text has to fit
        // the label's width, or the amount would be cut off.
        EXPECT_EQ(label->text(), "COBRAR ₡42000.00");
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
    }
    const CartLineCard* harina = screen()->cart()->lines().front();
    EXPECT_TRUE(harina->name()->text().startsWith("Harina de trigo especial para"));
}

// The window is see-through since the splash: the screen paints itself
// whole, so the product column is never black or the desktop behind.
TEST_F(VentasScreenTest, TheScreenPaintsAnOpaqueBackground) {
    start();
    QImage picture(screen()->size(), QImage::Format_ARGB32_Premultiplied);
    // The picture starts fully transparent, so an opaque pixel afterwards can come from nothing
    // but what the screen painted.
    picture.fill(Qt::transparent);
    screen()->render(&picture);
    auto* left = screen()->findChild<QWidget*>(QStringLiteral("ventasLeftColumn"));
    ASSERT_NE(left, nullptr);
    // Below the tiles, where only the screen's own background lies.
    const QPoint at = left->mapTo(screen(), QPoint(left->width() - 4, left->height() - 4));
    EXPECT_EQ(picture.pixelColor(at).alpha(), 255);
}
