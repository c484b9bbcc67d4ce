/*
 * Checks how the dough left over or missing after a production order turns into new kilograms per
 * product, and how that correction is stored. The first two tests call the rules alone, with plain
 * numbers. The others activate a calibration in the database, open the dialog on an order, click
 * its buttons and read back the active row. The calibration has to be active before the dialog
 * opens, because the dialog takes its starting values from it. A save adds a new version under the
 * next patch number and leaves what was not changed as it was.
 */
#include "production_orders_fixture.h"

#include "domain/production/calibration_json.h"
#include "presentation/screens/production/orders/calibration_adjust_rules.h"
#include "presentation/screens/production/orders/production_calibration_adjust_dialog.h"

#include <nlohmann/json.hpp>

using namespace production_orders;

namespace {

// Builds an order from pairs of product id and quantity. Its dough is always "danesa", so a
// calibration without that type makes it missing for the dialog, and the default id 42 is the one
// the stored notes quote.
ProductionOrderWithItems orderOf(std::vector<std::pair<qint64, double>> items, qint64 id = 42) {
    ProductionOrderWithItems order;
    order.order.id = id;
    order.order.massTypeId = QStringLiteral("danesa");
    for (const auto& [productId, quantity] : items) {
        ProductionOrderItem item;
        item.productId = productId;
        item.quantity = quantity;
        item.unit = QStringLiteral("unidad");
        order.items.push_back(item);
    }
    return order;
}

TEST(CalibrationAdjustRules, TextsOfCoefficientsStepsAndNotes) {
    // Coefficients show at least one decimal and at most four: 1 becomes "1.0", and 0.123456 is
    // rounded to "0.1235".
    const std::vector<std::pair<double, const char*>> coefficients{
        {0.45, "0.45"}, {1, "1.0"}, {0, "0.0"}, {-0.01, "-0.01"}, {0.123456, "0.1235"}, {12.5, "12.5"}};
    for (const auto& [value, text] : coefficients) EXPECT_EQ(formatCoefficient(value), QLatin1String(text)) << value;

    // A step is 0.01 and the result stays between 0 and 100. From 0.005 a step down would give
    // -0.005 and is held at 0.
    EXPECT_EQ(steppedCoefficient(100, true), 100);
    EXPECT_EQ(steppedCoefficient(0, false), 0);
    EXPECT_EQ(steppedCoefficient(0.005, false), 0);
    EXPECT_EQ(steppedCoefficient(0.45, true), 0.46);
    EXPECT_EQ(steppedCoefficient(steppedCoefficient(0.45, true), false), 0.45);
    // Each step keeps four decimals: five of them do not come back.
    const double fine = 0.12345;
    // A step up from 0.12345 gives 0.13345, which has to lose its fifth decimal. The step down
    // then ends on a value with four decimals, which cannot equal the start.
    EXPECT_NE(steppedCoefficient(steppedCoefficient(fine, true), false), fine);

    // With an unchanged value the detail gives only the unit; once it differs, the old value and
    // the signed difference are added, such as 0.47 - 0.45 = +0.02.
    EXPECT_EQ(stepperDetail(10, QStringLiteral("unidad"), 0.45, 0.45), QStringLiteral("10 unidad · kg c/u"));
    EXPECT_EQ(stepperDetail(2.5, QStringLiteral("lata"), 0.45, 0.47),
              QStringLiteral("2.5 lata · antes 0.45 kg (+0.02)"));
    EXPECT_EQ(stepperDetail(1, QStringLiteral("lata"), 0.45, 0.44), QStringLiteral("1 lata · antes 0.45 kg (-0.01)"));

    // The outcome is passed as a code without its accent and written out with it. The amount has
    // two decimals, and without one the kilograms are left out altogether.
    EXPECT_EQ(adjustNotes(42, QStringLiteral("sobro"), 1.5),
              QStringLiteral("Ajuste tras revisar la producción #42 (sobró 1.50 kg)"));
    EXPECT_EQ(adjustNotes(7, QStringLiteral("falto"), std::nullopt),
              QStringLiteral("Ajuste tras revisar la producción #7 (faltó)"));
    EXPECT_EQ(adjustMessage(QStringLiteral("sobro"), std::nullopt),
              QStringLiteral("Sobró masa: baje un poco los productos que consumen menos de lo calibrado."));
}

TEST(CalibrationAdjustRules, FiguresAndTheAutomaticSpread) {
    ProductionMassTypeCalibration mass;
    ProductionCoefficient croissant;
    croissant.productId = 1;
    croissant.coefficientKg = 0.45;
    // Has no kilograms set, so it stands for a product that is not calibrated yet.
    ProductionCoefficient pending;
    pending.productId = 2;
    mass.products = {croissant, pending};
    const ProductionOrderWithItems order = orderOf({{1, 10}, {2, 4}});
    const CoefficientMap start = startingCoefficients(order, mass);
    ASSERT_EQ(start, (CoefficientMap{{1, 0.45}}));  // the pending product takes no part

    struct Case {
        const char* outcome;
        std::optional<double> amount;
        std::optional<double> needed;
        std::optional<double> spread;
    };
    // The order needs 10 × 0.45 = 4.5 kg. With 0.5 left over it should have taken 4.0, so the
    // coefficient becomes 0.45 × 4.0 / 4.5 = 0.4; with 0.5 missing, 0.45 × 5.0 / 4.5 = 0.5.
    // Without an amount there is no target and no suggestion.
    const std::vector<Case> cases{
        {"sobro", 0.5, 4.0, 0.4},
        {"falto", 0.5, 5.0, 0.5},
        {"sobro", std::nullopt, std::nullopt, std::nullopt},
        {"sobro", 4.5, 0.0, std::nullopt},  // a leftover as large as the order changes nothing
    };
    const double current = orderKgWith(order, start);
    // The four units of the pending product add nothing to the total.
    EXPECT_DOUBLE_EQ(current, 4.5);
    for (const Case& c : cases) {
        const std::optional<double> needed = neededKg(current, QLatin1String(c.outcome), c.amount);
        ASSERT_EQ(needed.has_value(), c.needed.has_value()) << c.outcome;
        if (needed) {
            EXPECT_DOUBLE_EQ(*needed, *c.needed);
        }
        // A needed amount of zero gives no suggestion, since it would set each coefficient to 0.
        const std::optional<CoefficientMap> spread = suggestedCoefficients(start, current, needed);
        ASSERT_EQ(spread.has_value(), c.spread.has_value());
        if (spread) {
            EXPECT_EQ(*spread, (CoefficientMap{{1, *c.spread}}));
        }
    }
    // A product on two items counts twice.
    EXPECT_DOUBLE_EQ(orderKgWith(orderOf({{1, 10}, {1, 2}}), start), 5.4);
}

class CalibrationAdjustTest : public ProductionOrdersTest {
protected:
    // The products are created in this order because the tests refer to them by the ids 1 and 2,
    // and the catalogue is loaded once both exist.
    CalibrationAdjustTest() {
        product(QStringLiteral("Croissant"));  // 1
        product(QStringLiteral("Rollo"));      // 2
        loadCatalogue();
    }
    // Gives the two products different states, notes, units and fillings, and calibrates product 1
    // in a second dough as well, so a save that loses or mixes up any of it can be noticed.
    void activateDanesa(const QString& version, double croissantKg = 0.45) {
        ProductionCoefficient croissant = coefficient(1, croissantKg);
        croissant.status = ProductionCoefficientStatus::validated;
        croissant.notes = QStringLiteral("probado en enero");
        ProductionCoefficient rollo = coefficient(2, 0.3, QStringLiteral("lata"), {QStringLiteral("jamón")});
        rollo.status = ProductionCoefficientStatus::testing;
        activate({massType(QStringLiteral("danesa"), QStringLiteral("Pasta danesa"), {croissant, rollo}),
                  massType(QStringLiteral("salada"), QStringLiteral("Masa salada"), {coefficient(1, 0.9)})},
                 version);
    }
    void openAdjust(std::optional<double> amount, const QString& outcome,
                    ProductionOrderWithItems order = orderOf({{1, 10}, {2, 5}})) {
        // The fixture is used for several dialogs in one test; without this, the answer of the one
        // before would pass for the new one.
        answer.reset();
        // The lambda captures nothing and takes all it needs as parameters. It is a temporary that
        // is gone after this statement, while the coroutine goes on until the dialog closes;
        // captures would be gone with it, but parameters live in the coroutine itself. The answer
        // stays empty until then.
        running = [](std::optional<bool>* into, QCoro::Task<bool> shown) -> QCoro::Task<void> {
            *into = co_await std::move(shown);
        }(&answer, showProductionCalibrationAdjustDialog(window.get(), productionScreenDeps(context), amount,
                                                         std::move(order), outcome));
        settle();
    }
    ProductionCalibrationRow activeRow() {
        // Needs an active calibration: on an empty result, front() would be undefined.
        return db.productionCalibrations().select(QStringLiteral("WHERE is_active = 1"), {}).front();
    }
    ProductionCalibration activeDocument() {
        // Parses the stored text again, so the tests see what was really written and not an object
        // the dialog still holds.
        return ProductionCalibration::fromJson(
            nlohmann::ordered_json::parse(activeRow().calibrationJson.toStdString()));
    }
    QPushButton* save() { return in<QPushButton>("adjustSave"); }

    std::optional<bool> answer;
    QCoro::Task<void> running;
};

TEST_F(CalibrationAdjustTest, TheFiguresAndTheSpreadOfALeftover) {
    activateDanesa(QStringLiteral("1.0.4"));
    openAdjust(0.5, QStringLiteral("sobro"), orderOf({{1, 10}}));
    EXPECT_EQ(textOf("adjustMassName"), QStringLiteral("Pasta danesa"));
    EXPECT_EQ(textOf("adjustCurrentKg"), QStringLiteral("4.50 kg"));
    EXPECT_EQ(textOf("adjustNeededKg"), QStringLiteral("4.00 kg"));
    EXPECT_EQ(textOf("adjustAdjustedKg"), QStringLiteral("4.50 kg"));
    EXPECT_EQ(textOf("adjustDetail0"), QStringLiteral("10 unidad · kg c/u"));
    EXPECT_FALSE(save()->isEnabled());
    click(in<QWidget>("adjustMinus0"));
    // The spread starts from the stored 0.45, not from what is on screen. Otherwise the second
    // click would scale 0.4 again, to about 0.36.
    click(in<QWidget>("adjustSuggest"));
    click(in<QWidget>("adjustSuggest"));  // from the starting values again, over the manual step
    EXPECT_EQ(textOf("adjustValue0"), QStringLiteral("0.4"));
    EXPECT_EQ(textOf("adjustAdjustedKg"), QStringLiteral("4.00 kg"));
    EXPECT_EQ(textOf("adjustDetail0"), QStringLiteral("10 unidad · antes 0.45 kg (-0.05)"));
    EXPECT_TRUE(save()->isEnabled());
}

// Saving is offered only while a value differs from the stored one. Up and down brings 0.45 back
// exactly, but 0.12345 comes back rounded to four decimals, which is a real change and can be
// saved.
TEST_F(CalibrationAdjustTest, StepsBackToTheStartDisableSavingUnlessFiveDecimalsWereStored) {
    struct Case {
        double stored;
        bool savable;
    };
    for (const Case& c : {Case{0.45, false}, Case{0.12345, true}}) {
        activateDanesa(QStringLiteral("1.0.4"), c.stored);
        openAdjust(std::nullopt, QStringLiteral("falto"), orderOf({{1, 10}}));
        // Without an amount there is no target, so neither the needed figure nor the suggestion is
        // shown; the single steps still work.
        EXPECT_FALSE(in<QWidget>("adjustSuggest")->isVisible());
        EXPECT_FALSE(in<QWidget>("adjustNeededKg")->isVisible());
        click(in<QWidget>("adjustPlus0"));
        EXPECT_TRUE(save()->isEnabled());
        click(in<QWidget>("adjustMinus0"));
        EXPECT_EQ(save()->isEnabled(), c.savable) << c.stored;
        click(in<QWidget>("adjustLater"));
        EXPECT_EQ(answer, false);
    }
}

// The last part of the version goes up by one, and a missing one counts as 0: "2.1.7" becomes
// "2.1.8" and "2.1" becomes "2.1.1".
TEST_F(CalibrationAdjustTest, SavingWritesOnlyTheChangedCoefficientsUnderTheNextPatch) {
    struct Case {
        const char* active;
        const char* stored;
    };
    for (const Case& c : {Case{"2.1.7", "2.1.8"}, Case{"2.1", "2.1.1"}}) {
        activateDanesa(QString::fromLatin1(c.active));
        clearToast();
        openAdjust(1.5, QStringLiteral("sobro"));
        // Two steps take product 1 from 0.45 to 0.47. The leftover of 1.5 kg goes only into the
        // notes; what is saved are the values on screen, even when they go against the suggestion.
        click(in<QWidget>("adjustPlus0"));
        click(in<QWidget>("adjustPlus0"));
        click(save());
        EXPECT_EQ(answer, true);
        EXPECT_EQ(host->count(), 0);
        EXPECT_EQ(toastText(), QStringLiteral("Calibración v") + QLatin1String(c.stored) + QStringLiteral(" aplicada"));

        const ProductionCalibrationRow row = activeRow();
        EXPECT_EQ(row.version, QLatin1String(c.stored));
        EXPECT_EQ(row.source, QStringLiteral("review_adjust"));
        EXPECT_EQ(row.notes, QStringLiteral("Ajuste tras revisar la producción #42 (sobró 1.50 kg)"));
        const ProductionCalibration stored = activeDocument();
        const ProductionMassTypeCalibration* danesa = stored.massType(QStringLiteral("danesa"));
        ASSERT_NE(danesa, nullptr);
        const ProductionCoefficient* croissant = danesa->coefficientFor(1);
        EXPECT_EQ(croissant->coefficientKg, 0.47);
        EXPECT_EQ(croissant->status, ProductionCoefficientStatus::validated);
        EXPECT_EQ(croissant->notes, QStringLiteral("probado en enero"));
        const ProductionCoefficient* rollo = danesa->coefficientFor(2);
        EXPECT_EQ(rollo->coefficientKg, 0.3);
        EXPECT_EQ(rollo->status, ProductionCoefficientStatus::testing);
        EXPECT_EQ(rollo->subProducts, QStringList{QStringLiteral("jamón")});
        // The same product in another dough has its own coefficient, which must not follow the
        // change.
        EXPECT_EQ(stored.massType(QStringLiteral("salada"))->coefficientFor(1)->coefficientKg, 0.9);
        EXPECT_EQ(stored.createdAt, clock.now());
    }
}

// The order's dough is not in the active calibration, so there is nothing to adjust. The dialog
// has to keep one button usable, because a tap beside it does not close it and the user would
// otherwise be stuck.
TEST_F(CalibrationAdjustTest, AWayOutWhileTheMassTypeIsMissing) {
    activate({massType(QStringLiteral("salada"), QStringLiteral("Masa salada"), {coefficient(1, 0.9)})});
    const qint64 versions = count(QStringLiteral("production_calibrations"));
    openAdjust(0.5, QStringLiteral("sobro"));
    EXPECT_TRUE(in<QWidget>("adjustBusy")->isVisible());
    EXPECT_FALSE(save()->isVisible());
    ASSERT_TRUE(in<QWidget>("adjustLater")->isVisible());
    EXPECT_TRUE(in<QWidget>("adjustLater")->isEnabled());
    // A tap outside does not close it.
    QTest::mouseClick(host->top(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(host->count(), 1);
    click(in<QWidget>("adjustLater"));
    EXPECT_EQ(answer, false);
    EXPECT_EQ(count(QStringLiteral("production_calibrations")), versions);
}

// Product 7 has no coefficient in this dough. The suggestion stays hidden although an amount is
// given, as there is nothing to spread it over.
TEST_F(CalibrationAdjustTest, AnOrderWithoutCalibratedProductsOffersNothingToChange) {
    activateDanesa(QStringLiteral("1.0.4"));
    openAdjust(0.5, QStringLiteral("sobro"), orderOf({{7, 3}}));
    EXPECT_EQ(textOf("adjustNoProducts"),
              QStringLiteral("Los productos de esta producción ya no están calibrados en esta masa."));
    EXPECT_FALSE(in<QWidget>("adjustSuggest")->isVisible());
    EXPECT_FALSE(save()->isEnabled());
}

TEST_F(CalibrationAdjustTest, AFailedSaveEnablesBothButtonsAndSaysWhy) {
    activateDanesa(QStringLiteral("1.0.4"));
    // Set up only after the first calibration is stored, because from here on each insert into
    // this table is refused.
    sql(QStringLiteral("CREATE TRIGGER locked BEFORE INSERT ON production_calibrations "
                       "BEGIN SELECT RAISE(ABORT, 'base bloqueada'); END"),
        QStringLiteral("production_calibrations"));
    openAdjust(0.5, QStringLiteral("falto"));
    click(in<QWidget>("adjustPlus1"));
    click(save());
    EXPECT_EQ(host->count(), 1);
    // Tests that there is no answer yet, not that the answer is false: the dialog is still open
    // and the user can try again.
    EXPECT_FALSE(answer);
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("No se pudo guardar la calibración: ")));
    EXPECT_TRUE(toastText().contains(QStringLiteral("base bloqueada")));
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_TRUE(in<QWidget>("adjustLater")->isEnabled());
    EXPECT_EQ(save()->text(), QStringLiteral("Guardar calibración"));
    // The version from before has to be still the active one, so a failed save must not leave the
    // calibrations without an active row.
    EXPECT_EQ(activeRow().version, QStringLiteral("1.0.4"));
}

}  // namespace
