/*
 * Checks what becomes of a production order once it exists: which figures a review accepts and
 * stores, how a stored order reads on screen, and how the dialogs follow one another. The first
 * two tests call plain functions and need no window. The others share a fixture that creates one
 * pending order, calculated at 5.1 kg and recommended at 5 kg, then click through the dialogs and
 * compare the shown texts, the stored row or the returned answer. The dialogs run as coroutines,
 * so a test opens one, lets it settle and then looks at whichever dialog is on top.
 */
#include "production_orders_fixture.h"

#include "presentation/screens/production/orders/production_close_dialog.h"
#include "presentation/screens/production/orders/production_detail_dialog.h"
#include "presentation/screens/production/orders/production_review_rules.h"

#include <QPlainTextEdit>

using namespace production_orders;

namespace {

// The table pins three rules of confirmReview: a comma or a dot may separate decimals, the outcome
// decides which field takes the amount, and one unacceptable figure refuses the whole review
// instead of storing part of it.
TEST(ProductionReviewRules, WhatAReviewStores) {
    struct Case {
        // The four texts are the prepared mass, the outcome, the amount and the notes, all as
        // typed.
        ReviewInput input;
        // Empty means the review is refused. That differs from a result whose leftover or shortage
        // is empty, which is an accepted review without an amount.
        std::optional<ProductionCloseResult> expected;
    };
    const QString justa = QStringLiteral("justa"), sobro = QStringLiteral("sobro"), falto = QStringLiteral("falto");
    // With "sobro" the text "1,5" becomes a leftover of 1.5, while with "falto" the text "0.5"
    // becomes a shortage and the leftover stays empty. With "justa" the amount is not even
    // checked, so "-2" passes there although "-0,5" is refused under "sobro". A zero amount is
    // stored as 0.0, but a zero prepared mass is refused.
    const std::vector<Case> cases{
        {{"12.0", justa, "", ""}, ProductionCloseResult{12, justa}},
        {{"12,75", justa, "", ""}, ProductionCloseResult{12.75, justa}},
        {{"12", sobro, "1,5", ""}, ProductionCloseResult{12, sobro, 1.5}},
        {{"12", falto, "", ""}, ProductionCloseResult{12, falto}},
        {{"12", falto, "0.5", ""}, ProductionCloseResult{12, falto, std::nullopt, 0.5}},
        // An amount typed under "Sobró" and then "Justa": none stored.
        {{"12", justa, "2", ""}, ProductionCloseResult{12, justa}},
        {{"12", justa, "-2", ""}, ProductionCloseResult{12, justa}},
        {{"12", justa, "", "   "}, ProductionCloseResult{12, justa}},
        {{"12", justa, "", "  faltó 1 francés \n"},
         ProductionCloseResult{12, justa, std::nullopt, std::nullopt, QStringLiteral("faltó 1 francés")}},
        {{"12", sobro, "0", ""}, ProductionCloseResult{12, sobro, 0.0}},
        // Out of range or unreadable: refused.
        {{"", justa, "", ""}, std::nullopt},
        {{"abc", justa, "", ""}, std::nullopt},
        {{"0", justa, "", ""}, std::nullopt},
        {{"-3", sobro, "1", ""}, std::nullopt},
        {{"12", sobro, "-0,5", ""}, std::nullopt},
        {{"12", falto, "-1", ""}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(confirmReview(c.input), c.expected)
            << c.input.prepared.toStdString() << " " << c.input.outcome.toStdString() << " "
            << c.input.amount.toStdString();
}

// Each figure has its own format: the calculated mass takes three decimals (11.8 gives 11.800),
// the recommended one takes two (12 gives 12.00), and the prepared, leftover and shortage figures
// keep the digits they need with at least one decimal (0.25 and 1.0).
TEST(ProductionReviewRules, DetailRowsShowWhatIsStored) {
    ProductionOrder order;
    order.calculatedKg = 11.8;
    order.recommendedKg = 12;
    // An order without review figures yields two rows; fields that are not set add no empty row.
    EXPECT_EQ(productionDetailRows(order), (std::vector<DetailRow>{{QStringLiteral("Masa calculada"), "11.800 kg"},
                                                                   {QStringLiteral("Masa recomendada"), "12.00 kg"}}));
    // Leftover and shortage are both set here, which a review does not produce, to show that each
    // row depends on its own field alone. A result without a known label, such as "quemada", comes
    // out unchanged.
    order.preparedKg = 12;
    order.result = QStringLiteral("quemada");
    order.leftoverKg = 0.25;
    order.shortageKg = 1;
    EXPECT_EQ(productionDetailRows(order), (std::vector<DetailRow>{{QStringLiteral("Masa calculada"), "11.800 kg"},
                                                                   {QStringLiteral("Masa recomendada"), "12.00 kg"},
                                                                   {QStringLiteral("Masa preparada"), "12.0 kg"},
                                                                   {QStringLiteral("Resultado"), "quemada"},
                                                                   {QStringLiteral("Sobrante aprox."), "0.25 kg"},
                                                                   {QStringLiteral("Faltante aprox."), "1.0 kg"}}));
    // The stored codes carry no accents or capitals, so these labels are what turns "sobro" into
    // "Sobró" for the screen.
    EXPECT_EQ(reviewOutcomeText(QStringLiteral("sobro")), QStringLiteral("Sobró"));
    EXPECT_EQ(reviewOutcomeText(QStringLiteral("falto")), QStringLiteral("Faltó"));
    EXPECT_EQ(reviewOutcomeText(QStringLiteral("justa")), QStringLiteral("Justa"));

    ProductionOrderItem item;
    item.productId = 7;
    item.quantity = 2;
    item.unit = QStringLiteral("unidad");
    item.coefficientUsedKg = 0.45;
    // The name is looked up by product id, trimmed and capitalised, so " croissant" reads
    // "Croissant". The quantity 2 is printed without decimals.
    EXPECT_EQ(itemTitle(item, {{7, QStringLiteral(" croissant")}}), QStringLiteral("2 × Croissant"));
    // A product that is not in the map still gets a title built from its id, so an item whose
    // product is unknown stays readable.
    EXPECT_EQ(itemTitle(item, {}), QStringLiteral("2 × Producto #7"));
    EXPECT_EQ(itemCoefficientText(item), QStringLiteral("0.45 kg/unidad"));
}

// Gives each test a logged-in admin, two products, an active calibration and one pending order.
// The constructor steps build on each other: the coefficients refer to product ids 1 and 2, which
// follow from the order in which the products are added, and the mass type can be read back only
// after the calibration is active.
class ProductionReviewTest : public ProductionOrdersTest {
protected:
    ProductionReviewTest() {
        loginAsAdmin();
        product(QStringLiteral("Croissant"));  // 1
        product(QStringLiteral("Rollo"));      // 2
        loadCatalogue();
        // The second product is counted in trays and has a sub-product, so the order holds one
        // plain item and one with a breakdown.
        ProductionCoefficient rollo = coefficient(2, 0.3, QStringLiteral("lata"), {QStringLiteral("jamón")});
        rollo.subProductQtyInline = false;
        activate({massType(QStringLiteral("danesa"), QStringLiteral("Pasta danesa"), {coefficient(1, 0.45), rollo})});
        ProductionCalculationResult plan;
        // The total matches the details: 10 × 0.45 is 4.5, 2 × 0.3 is 0.6, together 5.1 kg. The
        // recommended 5 differs from it on purpose, so a test can tell which of the two a dialog
        // shows.
        plan.details = {{1, 10, 0.45}, {2, 2, 0.3}};
        plan.totalKg = 5.1;
        plan.recommendedKg = 5;
        // Taken as a copy, so the order is created from a value that does not depend on the
        // provider's calibration staying in place.
        const ProductionMassTypeCalibration danesa =
            *context.read(activeProductionCalibrationProvider).calibration()->massType(QStringLiteral("danesa"));
        orderId = context.read(productionOrderNotifierProvider)
                      .createOrder(QStringLiteral("1.0.4"), QStringLiteral("maria"), danesa, plan,
                                   SubProductBreakdowns{{2, {{QStringLiteral("jamón"), 2}}}});
    }
    // The fixture creates a single order, so the front of the list is that order in its current
    // state.
    ProductionOrderWithItems order() { return recentOrders().front(); }
    void openDetail(ProductionOrderWithItems shown) {
        // The task goes into a member because the dialog stays open after this helper returns.
        running = showProductionDetailDialog(window.get(), productionScreenDeps(context), std::move(shown));
        settle();
    }
    // Gives a null string when no dialog is open, so a test can compare names after the last one
    // has closed.
    QString topName() const { return topDialog() ? topDialog()->objectName() : QString(); }
    // Reads the row through the DAO and not through the providers, so a check on it covers what
    // was really written.
    ProductionOrderRow stored() { return db.productionOrders().select(QString(), {}).front(); }

    qint64 orderId = 0;
    QCoro::Task<void> running;
};

TEST_F(ProductionReviewTest, APendingOrderShowsItsItemsFiguresAndThreeButtons) {
    openDetail(order());
    ASSERT_EQ(topName(), QStringLiteral("productionDetailDialog"));
    EXPECT_TRUE(textOf("productionDetailTitle").startsWith(QStringLiteral("Pasta danesa — ")));
    EXPECT_EQ(textOf("productionDetailPending"), QStringLiteral("Pendiente de revisión"));
    EXPECT_EQ(textOf("productionDetailItem0"), QStringLiteral("10 × Croissant"));
    EXPECT_EQ(textOf("productionDetailCoefficient0"), QStringLiteral("0.45 kg/unidad"));
    EXPECT_EQ(textOf("productionDetailCoefficient1"), QStringLiteral("0.3 kg/lata"));
    EXPECT_EQ(textOf("productionDetailValue0"), QStringLiteral("5.100 kg"));
    EXPECT_EQ(textOf("productionDetailValue1"), QStringLiteral("5.00 kg"));
    // Values 0 and 1 are the calculated and recommended masses. Value 2 would be the prepared
    // mass, which a pending order does not have yet.
    EXPECT_EQ(in<QLabel>("productionDetailValue2"), nullptr);
    EXPECT_EQ(textOf("productionDetailVersion"), QStringLiteral("Calibración usada: v1.0.4"));
    EXPECT_EQ(textOf("productionDetailCreator"), QStringLiteral("Registrado por: maria"));
    EXPECT_NE(in<QWidget>("productionDetailEdit"), nullptr);
    EXPECT_NE(in<QWidget>("productionDetailReview"), nullptr);

    // The printer has to be configured before the click, since reprinting needs somewhere to send
    // the ticket.
    useTicketPrinter(QStringLiteral("Cocina"));
    click(in<QWidget>("productionDetailReprint"));
    // Printing finishes some time after the click, so the test waits for the job before it counts.
    waitFor([&] { return !printing->sent().empty(); });
    EXPECT_EQ(printing->sent().size(), 1u);
    EXPECT_EQ(host->count(), 1);  // stays open

    click(in<QWidget>("productionDetailEdit"));
    ASSERT_EQ(topName(), QStringLiteral("newProductionOrderDialog"));
    // The count is still 1 with another dialog on top: the edit form replaces the detail dialog
    // and is not stacked over it.
    EXPECT_EQ(host->count(), 1);
    EXPECT_EQ(textOf("newProductionTitle"), QStringLiteral("Editar producción"));
}

TEST_F(ProductionReviewTest, AnotherStoredResultIsShownAsStoredAndOnlyReprintRemains) {
    // The order is closed through the notifier because the review dialog offers no "quemada"
    // outcome. This must come before order(), which then returns the closed order.
    context.read(productionOrderNotifierProvider)
        .closeOrder(orderId, 5.2, QStringLiteral("quemada"), std::nullopt, std::nullopt, QStringLiteral("Horno alto"));
    openDetail(order());
    EXPECT_EQ(in<QWidget>("productionDetailPending"), nullptr);
    EXPECT_EQ(textOf("productionDetailLabel3"), QStringLiteral("Resultado"));
    EXPECT_EQ(textOf("productionDetailValue3"), QStringLiteral("quemada"));
    EXPECT_EQ(textOf("productionDetailValue2"), QStringLiteral("5.2 kg"));
    EXPECT_EQ(textOf("productionDetailNotes"), QStringLiteral("Horno alto"));
    EXPECT_NE(in<QWidget>("productionDetailReprint"), nullptr);
    EXPECT_EQ(in<QWidget>("productionDetailEdit"), nullptr);
    EXPECT_EQ(in<QWidget>("productionDetailReview"), nullptr);
}

// Runs the whole path from detail dialog to review to stored row to adjustment for the three
// outcomes. All cases share one order, so each pass must start from a pending row and end with no
// dialog open.
TEST_F(ProductionReviewTest, TheReviewStoresItsOutcomeAndLeadsToTheAdjustment) {
    struct Case {
        const char* outcome;
        const char* amount;
        std::optional<double> leftover;
        std::optional<double> shortage;
        const char* adjustMessage;  // null: no adjustment
    };
    // The amount typed as "1,5" returns in the message as "≈ 1.50 kg". Without an amount the
    // message leaves the figure out altogether.
    const std::vector<Case> cases{
        {"justa", "", std::nullopt, std::nullopt, nullptr},
        {"sobro", "1,5", 1.5, std::nullopt,
         "Sobró masa (≈ 1.50 kg): baje un poco los productos que consumen menos de lo calibrado."},
        {"falto", "", std::nullopt, std::nullopt,
         "Faltó masa: suba un poco los productos que consumen más de lo calibrado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // Turns the order back into a pending one by emptying the five fields that the previous
        // pass filled.
        sql(QStringLiteral("UPDATE production_orders SET prepared_kg = NULL, result = NULL, leftover_kg = NULL, "
                           "shortage_kg = NULL, notes = NULL"),
            QStringLiteral("production_orders"));
        // The update bypassed the notifier, so the list of recent orders is invalidated to make
        // order() deliver the reset row.
        context.read(recentProductionOrdersProvider).invalidate();
        ProductionOrderWithItems pending = order();
        openDetail(pending);
        click(in<QWidget>("productionDetailReview"));
        ASSERT_EQ(topName(), QStringLiteral("productionCloseDialog"));
        // The field starts from the recommended 5 kg, not from the calculated 5.1 kg.
        EXPECT_EQ(in<QLineEdit>("productionClosePrepared")->text(), QStringLiteral("5.0"));
        EXPECT_FALSE(in<QWidget>("productionCloseAmount")->isVisible());
        // The button name ends in the outcome code. The temporary byte array lives until the full
        // expression ends, so the pointer is valid during the lookup.
        click(
            in<QWidget>((QStringLiteral("productionCloseOutcome_") + QLatin1String(c.outcome)).toLatin1().constData()));
        EXPECT_EQ(in<QWidget>("productionCloseAmount")->isVisible(), QLatin1String(c.outcome) != "justa");
        // For "justa" the text is empty and nothing is typed, so the hidden field is not touched.
        QTest::keyClicks(in<QLineEdit>("productionCloseAmount"), QString::fromUtf8(c.amount));
        in<QPlainTextEdit>("productionCloseNotes")->setPlainText(QStringLiteral("  salió bien "));
        click(in<QWidget>("productionCloseSave"));

        const ProductionOrderRow row = stored();
        EXPECT_EQ(row.preparedKg, 5.0);
        EXPECT_EQ(row.result, QString::fromUtf8(c.outcome));
        EXPECT_EQ(row.leftoverKg, c.leftover);
        EXPECT_EQ(row.shortageKg, c.shortage);
        EXPECT_EQ(row.notes, QStringLiteral("salió bien"));
        EXPECT_NE(topName(), QStringLiteral("productionDetailDialog"));
        if (!c.adjustMessage) {
            EXPECT_EQ(host->count(), 0);
            continue;
        }
        // One dialog is open again after saving: the adjustment, which follows a review that was
        // not "justa".
        ASSERT_EQ(host->count(), 1);
        EXPECT_EQ(textOf("adjustMessage"), QString::fromUtf8(c.adjustMessage));
        // The field for the needed mass depends on a leftover amount, so it is hidden for "falto"
        // and shown for the 1.5 kg case.
        EXPECT_EQ(in<QWidget>("adjustNeededKg")->isVisible(), c.leftover.has_value());
        click(in<QWidget>("adjustLater"));
        EXPECT_EQ(host->count(), 0);
    }
}

TEST_F(ProductionReviewTest, TheReviewDialogRefusesFiguresOutOfRange) {
    // The flag tells a dialog that is still open from one that closed without a result, as both
    // leave the result empty.
    struct Answer {
        std::optional<ProductionCloseResult> result;
        bool finished = false;
    } answer;
    // The lambda captures nothing and takes a pointer instead: parameters are kept in the
    // coroutine frame, whereas captures would die with the temporary lambda at the end of this
    // statement.
    auto task = [](Answer* into, QCoro::Task<std::optional<ProductionCloseResult>> shown) -> QCoro::Task<void> {
        into->result = co_await std::move(shown);
        into->finished = true;
    }(&answer, showProductionCloseDialog(window.get(), 11.8, 12));
    settle();
    EXPECT_EQ(textOf("productionCloseCalculated"), QStringLiteral("11.800 kg"));
    EXPECT_EQ(textOf("productionCloseRecommended"), QStringLiteral("12.00 kg"));
    EXPECT_EQ(in<QLineEdit>("productionClosePrepared")->text(), QStringLiteral("12.0"));

    click(in<QWidget>("productionCloseOutcome_sobro"));
    // A letter is refused with a word, the digits around it kept.
    QTest::keyClicks(in<QLineEdit>("productionCloseAmount"), QStringLiteral("1a"));
    EXPECT_EQ(in<QLineEdit>("productionCloseAmount")->text(), QStringLiteral("1"));
    EXPECT_TRUE(in<QLabel>("productionCloseError")->isVisible());
    EXPECT_EQ(textOf("productionCloseError"), kOnlyNumbersInKg);
    in<QLineEdit>("productionCloseAmount")->clear();
    // The minus sign can be typed, unlike the letter above, so a negative amount is stopped when
    // saving.
    QTest::keyClicks(in<QLineEdit>("productionCloseAmount"), QStringLiteral("-1"));
    click(in<QWidget>("productionCloseSave"));
    EXPECT_FALSE(answer.finished);
    EXPECT_TRUE(in<QLabel>("productionCloseError")->isVisible());
    EXPECT_EQ(textOf("productionCloseError"), QStringLiteral("Ingrese una cantidad válida."));

    // The amount is now valid and the prepared mass is empty, which shows that either field alone
    // can hold the dialog open.
    in<QLineEdit>("productionCloseAmount")->setText(QStringLiteral("0,5"));
    in<QLineEdit>("productionClosePrepared")->clear();
    click(in<QWidget>("productionCloseSave"));
    EXPECT_FALSE(answer.finished);

    QTest::keyClicks(in<QLineEdit>("productionClosePrepared"), QStringLiteral("12,75"));
    click(in<QWidget>("productionCloseSave"));
    ASSERT_TRUE(answer.finished);
    // Both commas are read as decimals, and the amount lands in the leftover because "sobro" was
    // chosen before.
    EXPECT_EQ(answer.result, (ProductionCloseResult{12.75, QStringLiteral("sobro"), 0.5}));
}

}  // namespace
