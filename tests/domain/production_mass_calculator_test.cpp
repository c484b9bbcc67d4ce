/*
 * Turns production lines into kilograms of dough and checks the total, the recommended amount and
 * the details kept per line. The tests share one calibration with a single mass type, built afresh
 * for each call and handed to the shared calculator together with the lines. Totals are compared
 * without rounding, the recommendation in steps of 0.5 kg. Input that cannot be calculated has to
 * end in a ProductionCalculationException, whose text is compared word for word.
 */
#include "domain/production/production_mass_calculator.h"

#include <gtest/gtest.h>

namespace {

ProductionCoefficient coefficient(qint64 productId, std::optional<double> kg) {
    ProductionCoefficient entry;
    entry.productId = productId;
    entry.coefficientKg = kg;
    entry.unit = QStringLiteral("unidad");
    return entry;
}

// Product 4 is listed without a coefficient and product 99 is not listed, which gives two ways of
// being uncalibrated. Product 2 appears twice with different values to show which entry counts.
ProductionCalibration calibration() {
    ProductionMassTypeCalibration dulce;
    dulce.id = QStringLiteral("dulce");
    dulce.name = QStringLiteral("Masa dulce");
    dulce.roundingStepKg = 0.5;
    dulce.products = {coefficient(1, 0.0825), coefficient(2, 0.5), coefficient(3, 0.1), coefficient(4, std::nullopt),
                      coefficient(2, 9.0)};
    ProductionCalibration document;
    document.calibrationVersion = QStringLiteral("1.0.0");
    document.massTypes = {dulce};
    return document;
}

ProductionCalculationResult calculate(const std::vector<ProductionLineItem>& lines) {
    return ProductionMassCalculator::shared().calculate(calibration(), lines, QStringLiteral("dulce"));
}

TEST(ProductionMassCalculator, SumsTheLinesAndRecommendsTheNearestStep) {
    // 10 x 0.0825 + 4 x 0.5 is 2.825 kg, or 5.65 steps of 0.5 kg. The nearest whole step is 6,
    // hence 3.0 kg.
    const auto result = calculate({{1, 10}, {2, 4}});
    EXPECT_DOUBLE_EQ(result.totalKg, 2.825);
    EXPECT_DOUBLE_EQ(result.recommendedKg, 3.0);
    ASSERT_EQ(result.details.size(), 2u);
    EXPECT_EQ(result.details[0].productId, 1);
    EXPECT_EQ(result.details[0].coefficientKg, 0.0825);
    // The first entry of a product listed twice wins.
    EXPECT_EQ(result.details[1].coefficientKg, 0.5);
}

TEST(ProductionMassCalculator, KeepsLineOrderDuplicatesAndUnroundedSums) {
    const auto empty = calculate({});
    EXPECT_EQ(empty.totalKg, 0.0);
    EXPECT_EQ(empty.recommendedKg, 0.0);
    EXPECT_TRUE(empty.details.empty());

    // Adding 0.1 three times in doubles gives 0.30000000000000004, so the exact comparison shows
    // that the total is left unrounded. The repeated product keeps one detail per line.
    const auto thirds = calculate({{3, 1}, {3, 1}, {3, 1}});
    EXPECT_EQ(thirds.totalKg, 0.30000000000000004);
    EXPECT_EQ(thirds.details.size(), 3u);

    const auto halves = calculate({{2, 2.5}});
    EXPECT_EQ(halves.totalKg, 1.25);
    EXPECT_EQ(halves.recommendedKg, 1.5);  // 2.5 steps go up
}

TEST(ProductionMassCalculator, RefusesUnknownMassTypesAndUncalibratedProducts) {
    try {
        ProductionMassCalculator::shared().calculate(calibration(), {{1, 1}}, QStringLiteral("salada"));
        // Without this, a call that returns normally would let the test pass.
        FAIL() << "expected an error";
    } catch (const ProductionCalculationException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("No hay calibración para el tipo de masa \"salada\"."));
    }
    // A null coefficient fails even at quantity 0; the first bad line is named.
    for (const qint64 product : {4, 99}) {
        try {
            calculate({{1, 1}, {product, 0}, {98, 1}});
            FAIL() << "expected an error for " << product;
        } catch (const ProductionCalculationException& error) {
            EXPECT_EQ(error.toString(),
                      QStringLiteral("ProductionCalculationException: El producto ") + QString::number(product) +
                          QStringLiteral(" no tiene coeficiente calibrado para la masa \"dulce\" — no debería haber "
                                         "llegado al motor (la UI debe filtrar productos pendientes de calibración)."));
        }
    }
}

}  // namespace
