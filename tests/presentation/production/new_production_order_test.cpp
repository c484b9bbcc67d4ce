/*
 * Covers the form for a new or edited production order on two levels. The rules tests call the
 * search, the calculation and the prefill as plain functions on values built in place. The dialog
 * tests drive the real form by key presses and clicks, then read the database, the print jobs and
 * the toast. The products' ids and the active calibration are set up in the fixture's constructor,
 * and the tests rely on them by number. Most dialog tests follow one path: open, choose a mass
 * type, add lines, register, wait until the form has left the host.
 */
#include "production_orders_fixture.h"

#include "presentation/screens/production/orders/new_production_order_dialog.h"
#include "presentation/screens/production/orders/new_production_order_rules.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

using namespace production_orders;

namespace {

ProductModel catalogued(qint64 id, const char* name, std::optional<QString> barcode = std::nullopt) {
    ProductModel product;
    product.id = id;
    product.name = QString::fromUtf8(name);
    product.barcode = std::move(barcode);
    return product;
}

// Keeps the order of the results, so a comparison checks their sequence as well as which products
// were found.
std::vector<qint64> idsOf(const std::vector<ProductSearchResult>& results) {
    std::vector<qint64> ids;
    for (const ProductSearchResult& result : results) ids.push_back(result.product.id);
    return ids;
}

class NewProductionOrderRules : public ::testing::Test {
protected:
    // No value stands for a product that is in the mass type but still waits for its coefficient.
    static ProductionCoefficient kg(qint64 id, std::optional<double> value) {
        ProductionCoefficient c;
        c.productId = id;
        c.coefficientKg = value;
        c.unit = QStringLiteral("unidad");
        return c;
    }
};

TEST_F(NewProductionOrderRules, TheSearchOffersCalibratedProductsByIdPrefixNameOrBarcode) {
    // Results are expected in this order, not sorted by id or name: 212 stands last here, and so
    // it comes after 1234 for "PAN".
    const std::vector<ProductModel> catalogue{
        catalogued(3, "Queque"),      catalogued(5, "Pan 12 granos"), catalogued(6, "Bollo", QStringLiteral("7412")),
        catalogued(7, "Baguette 12"), catalogued(8, "Trenza 12"),     catalogued(12, "Croissant"),
        catalogued(120, "Rosca"),     catalogued(1234, "Pan"),        catalogued(212, "Empanada"),
    };
    ProductionMassTypeCalibration mass;
    mass.id = QStringLiteral("danesa");
    for (qint64 id : {3, 5, 6, 12, 120, 1234, 212}) mass.products.push_back(kg(id, 0.1));
    mass.products.push_back(kg(7, std::nullopt));  // pending: never offered; 8 is not in the mass type

    struct Case {
        const char* query;
        SelectedItems lines;
        std::vector<qint64> expected;
    };
    // A product that is already a line must drop out of the results, as 120 does in the second
    // case.
    const SelectedProductionItem rosca{120, QStringLiteral("Rosca"), kg(120, 0.1), 1, std::nullopt};
    // For "12", product 5 matches by name, 6 by the end of its barcode 7412, and 12, 120 and 1234
    // by the start of their ids. Spaces around the query are cut off and a blank query finds
    // nothing. "PAN" ignores case and also finds "Empanada". The last two name products that can't
    // be offered: one has no coefficient, the other is not in the mass type.
    const std::vector<Case> cases{
        {"12", {}, {5, 6, 12, 120, 1234}},  // 212 only holds 12
        {" 12 ", {rosca}, {5, 6, 12, 1234}},
        {"PAN", {}, {5, 1234, 212}},
        {"741", {}, {6}},
        {"   ", {}, {}},
        {"baguette", {}, {}},
        {"trenza", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idsOf(searchProducts(catalogue, mass, c.lines, QString::fromUtf8(c.query))), c.expected) << c.query;
}

TEST_F(NewProductionOrderRules, TheNinthMatchWaitsUntilTheQueryNarrows) {
    std::vector<ProductModel> catalogue;
    ProductionMassTypeCalibration mass;
    // The names run from Pan1 to Pan9, so "pan" matches all nine and only the limit of eight can
    // keep the last one out.
    for (qint64 id = 1; id <= 9; ++id) {
        catalogue.push_back(catalogued(id, "Pan"));
        catalogue.back().name += QString::number(id);
        mass.products.push_back(kg(id, 0.2));
    }
    EXPECT_EQ(idsOf(searchProducts(catalogue, mass, {}, QStringLiteral("pan"))),
              (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(idsOf(searchProducts(catalogue, mass, {}, QStringLiteral("pan9"))), (std::vector<qint64>{9}));
    // The highlight stops at both ends instead of wrapping: 7 is the last of eight rows and 0 the
    // first. With no rows it is 0.
    EXPECT_EQ(movedHighlight(7, 8, true), 7);
    EXPECT_EQ(movedHighlight(0, 8, false), 0);
    EXPECT_EQ(movedHighlight(3, 0, true), 0);
}

TEST_F(NewProductionOrderRules, FiguresFollowThePresentCalibration) {
    ProductionCalibration calibration;
    // The 0.5 is the step that the recommended kilograms are rounded to.
    calibration.massTypes.push_back(
        {QStringLiteral("danesa"), QStringLiteral("Pasta danesa"), 0.5, {kg(1, 0.25), kg(2, 0.45)}});
    // The line carries a coefficient of its own, as it would from the moment it was added.
    const auto line = [](qint64 id, double quantity, double coefficient) {
        ProductionCoefficient c;
        c.productId = id;
        c.coefficientKg = coefficient;
        return SelectedProductionItem{id, QStringLiteral("x"), c, quantity, std::nullopt};
    };
    struct Case {
        SelectedItems lines;
        QString expected;
    };
    // Halves go away from zero: 1.25 on a step of 0.5 is 1.5, 0.75 is 1.0.
    const std::vector<Case> cases{
        {{line(1, 5, 0.25)}, QStringLiteral("1.50 kg")},
        {{line(1, 3, 0.25)}, QStringLiteral("1.00 kg")},
        {{line(1, 3, 0.25), line(2, 10, 0.45)}, QStringLiteral("5.50 kg")},
        {{}, QStringLiteral("0.00 kg")},
        // The product lost its coefficient since the line was added.
        {{line(1, 2, 0.25), line(9, 1, 0.3)}, QStringLiteral("0.00 kg")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recommendedText(calculateOrder(&calibration, QStringLiteral("danesa"), c.lines)), c.expected);
    // An unknown mass type or a missing calibration gives no result at all.
    EXPECT_FALSE(calculateOrder(&calibration, QStringLiteral("salada"), {line(1, 1, 0.25)}));
    EXPECT_FALSE(calculateOrder(nullptr, QStringLiteral("danesa"), {line(1, 1, 0.25)}));
}

TEST_F(NewProductionOrderRules, AnEditOverTheCalibrationReportsTheItemsItDrops) {
    ProductionOrderWithItems order;
    order.order.massTypeId = QStringLiteral("danesa");
    // Each item meets a different fate: 1 is calibrated, 2 is in the mass type without a
    // coefficient, and 3 is not in it.
    for (const auto& [id, quantity] : std::vector<std::pair<qint64, double>>{{1, 4}, {2, 2.5}, {3, 1}}) {
        ProductionOrderItem item;
        item.productId = id;
        item.quantity = quantity;
        item.unit = QStringLiteral("lata");
        // The stored unit and coefficient differ from the calibration's on purpose, so the test
        // can tell which of the two a line takes.
        item.coefficientUsedKg = 9;
        order.items.push_back(item);
    }
    order.items[0].subProductBreakdownJson = QStringLiteral("{\"jamón\":3.0,\"queso\":1.0}");
    ProductionCalibration calibration;
    calibration.massTypes.push_back(
        {QStringLiteral("danesa"), QStringLiteral("Pasta danesa"), 0.5, {kg(1, 0.07), kg(2, std::nullopt)}});
    // Product 1 is missing from the catalogue, so its line must fall back to the numbered name
    // instead of being dropped.
    const std::vector<ProductModel> catalogue{catalogued(3, "Rosca")};

    const OrderPrefill kept = prefillFromOrder(order, &calibration, catalogue);
    EXPECT_EQ(kept.massTypeId, QStringLiteral("danesa"));
    ASSERT_EQ(kept.lines.size(), 1u);
    EXPECT_EQ(kept.lines[0].productName, QStringLiteral("Producto #1"));
    EXPECT_EQ(kept.lines[0].coefficient.coefficientKg, 0.07);  // the present one, not the stored 9
    EXPECT_EQ(kept.lines[0].quantity, 4);
    EXPECT_EQ(kept.lines[0].breakdown,
              (SubProductBreakdown{{QStringLiteral("jamón"), 3}, {QStringLiteral("queso"), 1}}));
    // Product 2 counts as removed just like 3: being listed without a coefficient is not enough to
    // stay.
    EXPECT_EQ(kept.removed, 2);

    // With the mass type itself gone no item can be kept, so all three count as removed. The same
    // holds below when there is no calibration.
    order.order.massTypeId = QStringLiteral("baguette");
    const OrderPrefill gone = prefillFromOrder(order, &calibration, catalogue);
    EXPECT_FALSE(gone.massTypeId);
    EXPECT_TRUE(gone.lines.empty());
    EXPECT_EQ(gone.removed, 3);
    EXPECT_EQ(prefillFromOrder(order, nullptr, catalogue).removed, 3);

    // Zero gives an empty text, and one and several have their own wording, verbs included.
    EXPECT_EQ(removedItemsMessage(0), QString());
    EXPECT_EQ(removedItemsMessage(1),
              QStringLiteral("1 producto ya no está calibrado en esta masa y se quitó del pedido."));
    EXPECT_EQ(removedItemsMessage(3),
              QStringLiteral("3 productos ya no están calibrados en esta masa y se quitaron del pedido."));
}

// Opens the form over a database with three products and two mass types. The ids follow the order
// of insertion, and the coefficients as well as some searches in the tests name them by number, so
// a new product belongs at the end. Only Rollo has sub-products, which makes it the one that asks
// for a breakdown instead of a quantity.
class NewProductionOrderTest : public ProductionOrdersTest {
protected:
    NewProductionOrderTest() {
        loginAsAdmin();
        product(QStringLiteral("Croissant"));  // 1
        product(QStringLiteral("Rollo"));      // 2
        product(QStringLiteral("Baguette"));   // 3
        loadCatalogue();
        activate({massType(QStringLiteral("danesa"), QStringLiteral("Pasta danesa"),
                           {coefficient(1, 0.45), coefficient(2, 0.3, QStringLiteral("lata"),
                                                              {QStringLiteral("jamón"), QStringLiteral("queso")})}),
                  massType(QStringLiteral("baguette"), QStringLiteral("Baguette"), {coefficient(3, 0.2)})});
    }

    // Gives null when the topmost layer is not this form. The task is kept in a member because the
    // dialog stays open long after this call returns.
    NewProductionOrderDialog* open(std::optional<ProductionOrderWithItems> editing = std::nullopt) {
        running = showNewProductionOrderDialog(window.get(), productionScreenDeps(context), std::move(editing));
        settle();
        return qobject_cast<NewProductionOrderDialog*>(topDialog());
    }
    void choose(const QString& massTypeId) {
        auto* combo = in<QComboBox>("newProductionMassType");
        ASSERT_NE(combo, nullptr);
        const int index = combo->findData(massTypeId);
        combo->setCurrentIndex(index);
        // setCurrentIndex doesn't emit activated, which Qt keeps for choices by the user, so it is
        // sent by hand. That also lets a test choose the entry that is already selected, where the
        // index doesn't change.
        emit combo->activated(index);
        settle();
    }
    // Types into the search, takes the highlighted result and answers the quantity dialog.
    void addByQuantity(const QString& search, const QString& quantity) {
        QTest::keyClicks(in<QLineEdit>("newProductionSearch"), search);
        QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Return);
        settle();
        auto* field = in<QLineEdit>("productionQuantityField");
        ASSERT_NE(field, nullptr);
        field->setText(quantity);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    QPushButton* registerButton() { return in<QPushButton>("newProductionRegister"); }
    std::vector<ProductionOrderItemRow> storedItems() {
        // Ordered by id, so positions match the order in which the lines were stored.
        return db.productionOrderItems().select(QStringLiteral("ORDER BY id"), {});
    }

    QCoro::Task<void> running;
};

TEST_F(NewProductionOrderTest, ANewOrderStoresItsLinesAndCreatorAndPrintsTheTicket) {
    useTicketPrinter(QStringLiteral("Cocina"));
    NewProductionOrderDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf("newProductionTitle"), QStringLiteral("Nueva producción"));
    EXPECT_FALSE(in<QWidget>("newProductionSearch")->isVisible());
    choose(QStringLiteral("danesa"));
    ASSERT_TRUE(in<QWidget>("newProductionSearch")->isVisible());
    // A mass type alone is not enough to register; there must be a line too.
    EXPECT_FALSE(registerButton()->isEnabled());

    // Up and Down move over the results; Enter takes the highlighted one.
    QTest::keyClicks(in<QLineEdit>("newProductionSearch"), QStringLiteral("o"));
    auto* results = in<QListWidget>("newProductionResults");
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(results->count(), 2);  // Croissant and Rollo; Baguette is of another mass
    // Of two results the first is highlighted. The first Down moves to 1, the second stays there,
    // and Up returns to 0, so Enter takes Croissant.
    QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Down);
    QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Down);
    EXPECT_EQ(dialog->highlight(), 1);
    QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Up);
    QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Enter);
    settle();
    auto* field = in<QLineEdit>("productionQuantityField");
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("10"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    ASSERT_EQ(dialog->lines().size(), 1u);
    EXPECT_EQ(textOf("newProductionLineQuantity0"), QStringLiteral("10 unidad"));
    // 10 × 0.45 is 4.5, which needs no rounding.
    EXPECT_EQ(textOf("newProductionRecommended"), QStringLiteral("4.50 kg"));

    // The breakdown's sum becomes the quantity.
    QTest::keyClicks(in<QLineEdit>("newProductionSearch"), QStringLiteral("rol"));
    QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Return);
    settle();
    // The rows follow the order of the product's sub-products: two presses for jamón and one for
    // queso make a quantity of 3, or 0.9 kg at 0.3 each.
    click(in<QWidget>("productionBreakdownPlus0"));
    click(in<QWidget>("productionBreakdownPlus0"));
    click(in<QWidget>("productionBreakdownPlus1"));
    click(in<QWidget>("productionBreakdownConfirm"));
    ASSERT_EQ(dialog->lines().size(), 2u);
    // The label starts with a capital, while the stored breakdown further down keeps the name as
    // the calibration writes it.
    EXPECT_EQ(textOf("newProductionLineBreakdown1"), QStringLiteral("Jamón: 2 · Queso: 1"));
    EXPECT_EQ(textOf("newProductionRecommended"), QStringLiteral("5.50 kg"));  // 4.5 + 0.9 = 5.4

    ASSERT_TRUE(registerButton()->isEnabled());
    click(registerButton());
    // The form closes some time after the click, so the toast and the rows are read only once the
    // host is empty.
    waitFor([&] { return host->count() == 0; });
    ASSERT_EQ(host->count(), 0);
    EXPECT_EQ(toastText(), QStringLiteral("Producción registrada — pendiente de revisión"));

    const auto orders = db.productionOrders().select(QString(), {});
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].createdBy, QStringLiteral("admin"));
    // This is the version that activate gives when none is passed.
    EXPECT_EQ(orders[0].calibrationVersion, QStringLiteral("1.0.4"));
    // The exact sum and the rounded recommendation are stored side by side.
    EXPECT_DOUBLE_EQ(orders[0].calculatedKg, 5.4);
    EXPECT_DOUBLE_EQ(orders[0].recommendedKg, 5.5);
    const auto items = storedItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].productId, 1);
    EXPECT_EQ(items[0].quantity, 10);
    EXPECT_EQ(items[1].quantity, 3);
    EXPECT_EQ(items[1].subProductBreakdownJson, QStringLiteral("{\"jamón\":2.0,\"queso\":1.0}"));
    ASSERT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(printing->sent()[0].printer, QStringLiteral("Cocina"));
}

TEST_F(NewProductionOrderTest, ChoosingAMassTypeAgainEmptiesTheLinesAndEditingALineKeepsItsPlace) {
    NewProductionOrderDialog* dialog = open();
    choose(QStringLiteral("danesa"));
    // "1" finds Croissant by its id, the only one in this mass type that starts with 1.
    addByQuantity(QStringLiteral("1"), QStringLiteral("4"));
    ASSERT_EQ(dialog->lines().size(), 1u);
    EXPECT_EQ(dialog->lines()[0].productId, 1);

    // A tap on the row reopens the quantity at its value.
    QTest::mouseClick(in<QWidget>("newProductionLine0"), Qt::LeftButton);
    settle();
    auto* field = in<QLineEdit>("productionQuantityField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("4"));
    field->setText(QStringLiteral("6"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    // The edited line is still at index 0 with the new quantity; no second line was added for the
    // same product.
    EXPECT_EQ(dialog->lines()[0].quantity, 6);

    // Already added: not offered again; the list offers creating it instead.
    QTest::keyClicks(in<QLineEdit>("newProductionSearch"), QStringLiteral("croi"));
    auto* results = in<QListWidget>("newProductionResults");
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text(), QStringLiteral("No existe. Crear producto \"croi\""));
    // An empty search hides the list altogether, including the offer to create a product.
    in<QLineEdit>("newProductionSearch")->clear();
    EXPECT_FALSE(results->isVisible());

    // The same mass type is chosen a second time. The choice itself clears the lines, whether or
    // not it differs from the one before.
    choose(QStringLiteral("danesa"));
    EXPECT_TRUE(dialog->lines().empty());
    EXPECT_EQ(textOf("newProductionNoLines"), QStringLiteral("Sin productos agregados todavía."));
    EXPECT_EQ(textOf("newProductionRecommended"), QStringLiteral("0.00 kg"));
}

TEST_F(NewProductionOrderTest, ALineWhoseProductLostItsCoefficientBlocksTheRegister) {
    NewProductionOrderDialog* dialog = open();
    choose(QStringLiteral("danesa"));
    addByQuantity(QStringLiteral("croissant"), QStringLiteral("2"));
    EXPECT_TRUE(registerButton()->isEnabled());
    // The calibration changes while the form is open. The line stays, but its product no longer
    // has a coefficient, so the figure falls to zero and registering is blocked until the line is
    // removed.
    activate({massType(QStringLiteral("danesa"), QStringLiteral("Pasta danesa"), {coefficient(1, std::nullopt)})},
             QStringLiteral("1.0.5"));
    EXPECT_EQ(textOf("newProductionRecommended"), QStringLiteral("0.00 kg"));
    EXPECT_FALSE(registerButton()->isEnabled());
    click(in<QWidget>("newProductionRemove0"));
    EXPECT_TRUE(dialog->lines().empty());
}

TEST_F(NewProductionOrderTest, AFailedStoreKeepsTheFormAndTwoPressesStoreOneOrder) {
    // The trigger makes each insert of an order fail with a known message, which the toast must
    // pass on after its own prefix.
    sql(QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON production_orders "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"),
        QStringLiteral("production_orders"));
    NewProductionOrderDialog* dialog = open();
    choose(QStringLiteral("danesa"));
    addByQuantity(QStringLiteral("croissant"), QStringLiteral("2"));
    click(registerButton());
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("No se pudo guardar la producción: ")))
        << toastText().toStdString();
    EXPECT_TRUE(toastText().contains(QStringLiteral("disco lleno")));
    // After the failure the form is still there with its line and an enabled button, so the user
    // can simply try again.
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(dialog->lines().size(), 1u);
    EXPECT_TRUE(registerButton()->isEnabled());

    // With the trigger gone the same form, untouched since the failure, can store its order.
    sql(QStringLiteral("DROP TRIGGER full_disk"), QStringLiteral("production_orders"));
    useTicketPrinter(QStringLiteral("Cocina"));
    // Two presses in one turn of the event loop (the layer goes only later):
    // the second stores nothing, whether the ticket is still on its way or not.
    dialog->registerOrder();
    // The button may be disabled or already gone at this point; either counts as no longer
    // pressable.
    EXPECT_FALSE(registerButton() && registerButton()->isEnabled());
    dialog->registerOrder();
    waitFor([&] { return host->count() == 0; });
    EXPECT_EQ(count(QStringLiteral("production_orders")), 1);
    EXPECT_EQ(toastText(), QStringLiteral("Producción registrada — pendiente de revisión"));
}

TEST_F(NewProductionOrderTest, APrintFailureAfterTheStoreLeavesOneOrderAndCloses) {
    useTicketPrinter(QStringLiteral("Cocina"));
    // The printer refuses the ticket with this message. The order is already stored by then, so
    // the form must close anyway: staying open would invite a second order.
    printing->answerWith(0, QStringLiteral("sin papel"), false);
    open();
    choose(QStringLiteral("baguette"));
    addByQuantity(QStringLiteral("3"), QStringLiteral("5"));
    click(registerButton());
    waitFor([&] { return host->count() == 0; });
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(count(QStringLiteral("production_orders")), 1);
    // One job and no more: a failed ticket is not sent again by itself.
    EXPECT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(toastText(),
              QStringLiteral("Producción registrada, pero no se imprimió el ticket: Error al imprimir: sin papel"));
}

TEST_F(NewProductionOrderTest, WithoutBillingSettingsTheTicketGoesToNoPrinter) {
    // Without its table the billing settings can't be read, and the ticket has to fall back to
    // default settings.
    sql(QStringLiteral("DROP TABLE billing_settings"), QStringLiteral("billing_settings"));
    open();
    choose(QStringLiteral("baguette"));
    addByQuantity(QStringLiteral("baguette"), QStringLiteral("2"));
    // The fallback is 80mm paper and a printer called "None", which the form treats as no printer
    // chosen.
    const BillingSettingsModel used = productionTicketSettings(context.read(billingSettingsProvider));
    EXPECT_EQ(used.paperSize, QStringLiteral("80mm"));
    EXPECT_EQ(used.printerName, QStringLiteral("None"));
    click(registerButton());
    waitFor([&] { return host->count() == 0; });
    EXPECT_EQ(count(QStringLiteral("production_orders")), 1);
    // The print service isn't even asked, unlike in the test before, where it was asked and
    // failed.
    EXPECT_EQ(printing->calls(), 0);
    // Stored, and the baker is told where the printer is chosen.
    EXPECT_EQ(toastText(), QStringLiteral("Producción registrada, pero no se imprimió el ticket: ") +
                               noPrinterMessage(PrinterSetting::invoices));
}

// Escape or "Cancelar" on an order with products asks before dropping them;
// an empty one closes at once.
TEST_F(NewProductionOrderTest, LeavingAFilledOrderAsksFirst) {
    NewProductionOrderDialog* dialog = open();
    choose(QStringLiteral("danesa"));
    addByQuantity(QStringLiteral("croissant"), QStringLiteral("2"));
    // Both ways of leaving must ask the same question. Each round declines it and has to leave the
    // form as it was, since the next round starts from there.
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Cancelar");
        if (byEscape)
            QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Escape);
        else
            click(in<QWidget>("newProductionCancel"));
        settle();
        // Two layers: the form and the question on top of it.
        ASSERT_EQ(host->count(), 2) << "dropped without asking";
        EXPECT_EQ(textOf("appDialogTitle"), QStringLiteral("¿Descartar la producción?"));
        click(in<QWidget>("appDialogCancel"));
        settle();
        EXPECT_EQ(host->count(), 1);
        EXPECT_EQ(dialog->lines().size(), 1u);
    }
    // This time the answer is yes, so the form goes and nothing is stored.
    QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Escape);
    settle();
    click(in<QWidget>("appDialogConfirm"));
    settle();
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(count(QStringLiteral("production_orders")), 0);

    // A fresh form has no lines to lose, so a single Escape closes it without a question.
    open();
    QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Escape);
    settle();
    EXPECT_EQ(host->count(), 0);
}

TEST_F(NewProductionOrderTest, AnEditKeepsCreationCreatorAndReviewAndTakesTheActiveVersion) {
    ProductionOrderNotifier& orders = context.read(productionOrderNotifierProvider);
    ProductionCalculationResult plan;
    // Product 3 belongs to the other mass type, so it is the item that the edit will have to drop.
    plan.details = {{1, 4, 0.45}, {3, 2, 0.2}};
    plan.totalKg = 1.8;
    plan.recommendedKg = 2;
    const ProductionMassTypeCalibration danesa =
        *context.read(activeProductionCalibrationProvider).calibration()->massType(QStringLiteral("danesa"));
    // Created under an older version and by another user than the one logged in, so that a value
    // overwritten by the edit would show.
    const qint64 id = orders.createOrder(QStringLiteral("1.0.1"), QStringLiteral("maria"), danesa, plan, std::nullopt);
    // The review is filled in before the edit because it must survive it.
    orders.closeOrder(id, 2.1, QStringLiteral("sobro"), 0.3, std::nullopt, QStringLiteral("Quedó masa"));
    const QDateTime created = db.productionOrders().select(QString(), {}).front().createdAt;
    // Two hours pass, so a creation time written anew would differ from the one just read.
    clock.advance(7'200'000);

    NewProductionOrderDialog* dialog = open(recentOrders().front());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf("newProductionTitle"), QStringLiteral("Editar producción"));
    EXPECT_EQ(registerButton()->text(), QStringLiteral("Guardar cambios"));
    EXPECT_EQ(dialog->massTypeId(), QStringLiteral("danesa"));
    // With its mass type chosen the search is there at once, and has the focus.
    EXPECT_EQ(QApplication::focusWidget(), in<QLineEdit>("newProductionSearch"));
    // Baguette is not in the mass type: it leaves the order, with a message.
    ASSERT_EQ(dialog->lines().size(), 1u);
    EXPECT_EQ(toastText(), removedItemsMessage(1));
    QTest::keyClicks(in<QLineEdit>("newProductionSearch"), QStringLiteral("rollo"));
    QTest::keyClick(in<QLineEdit>("newProductionSearch"), Qt::Key_Return);
    settle();
    // Only the second sub-product is raised, twice, which makes a quantity of 2.
    click(in<QWidget>("productionBreakdownPlus1"));
    click(in<QWidget>("productionBreakdownPlus1"));
    click(in<QWidget>("productionBreakdownConfirm"));
    ASSERT_EQ(dialog->lines().size(), 2u);

    useTicketPrinter(QStringLiteral("Cocina"));
    click(registerButton());
    waitFor([&] { return host->count() == 0; });
    EXPECT_EQ(toastText(), QStringLiteral("Producción actualizada — se imprimió la lista corregida"));
    const ProductionOrderRow stored = db.productionOrders().select(QString(), {}).front();
    EXPECT_EQ(stored.createdAt, created);
    EXPECT_EQ(stored.createdBy, QStringLiteral("maria"));
    EXPECT_EQ(stored.result, QStringLiteral("sobro"));
    EXPECT_EQ(stored.leftoverKg, 0.3);
    EXPECT_EQ(stored.notes, QStringLiteral("Quedó masa"));
    // The version moves from 1.0.1 to the active one, while creation, creator and review stay.
    EXPECT_EQ(stored.calibrationVersion, QStringLiteral("1.0.4"));
    EXPECT_DOUBLE_EQ(stored.calculatedKg, 4 * 0.45 + 2 * 0.3);
    // Still two items, but not the same two: Baguette left and Rollo came in.
    EXPECT_EQ(storedItems().size(), 2u);
}

TEST_F(NewProductionOrderTest, AnEditWhoseMassTypeIsGoneOpensEmpty) {
    ProductionCalculationResult plan;
    plan.details = {{3, 2, 0.2}};
    const ProductionMassTypeCalibration baguette =
        *context.read(activeProductionCalibrationProvider).calibration()->massType(QStringLiteral("baguette"));
    context.read(productionOrderNotifierProvider)
        .createOrder(QStringLiteral("1.0.1"), std::nullopt, baguette, plan, std::nullopt);
    // The new calibration no longer has the mass type under which the order was just stored.
    activate({massType(QStringLiteral("danesa"), QStringLiteral("Pasta danesa"), {coefficient(1, 0.45)})},
             QStringLiteral("1.0.5"));
    NewProductionOrderDialog* dialog = open(recentOrders().front());
    EXPECT_TRUE(dialog->massTypeId().isEmpty());
    EXPECT_TRUE(dialog->lines().empty());
    // No entry is selected, so the user has to choose a mass type before adding products. The
    // order's single item is reported as removed.
    EXPECT_EQ(in<QComboBox>("newProductionMassType")->currentIndex(), -1);
    EXPECT_EQ(toastText(), removedItemsMessage(1));
}

TEST_F(NewProductionOrderTest, WithoutACalibrationTheFormIsNotOffered) {
    // An empty list of mass types counts as having no calibration, even though a version is
    // active.
    activate({}, QStringLiteral("1.0.5"));
    open();
    EXPECT_TRUE(in<QLabel>("newProductionNotice")->isVisible());
    EXPECT_EQ(textOf("newProductionNotice"), QStringLiteral("No hay ninguna calibración configurada todavía."));
    EXPECT_FALSE(in<QWidget>("newProductionMassType")->isVisible());
    // Cancel closes at once here because there are no lines to ask about.
    click(in<QWidget>("newProductionCancel"));
    EXPECT_EQ(host->count(), 0);
}

}  // namespace
