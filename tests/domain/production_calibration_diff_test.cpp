/*
 * Checks the comparison of two calibrations, which yields a flat list with one entry for each
 * product that differs. The helpers build small documents from mass types and coefficient entries,
 * and the tests compare them or altered copies. An entry holds the old and the new values as
 * optionals, and a side that does not exist stays empty. The order of the list is part of the
 * contract.
 */
#include "domain/production/production_calibration_diff.h"

#include <gtest/gtest.h>

namespace {

// The unit is the same for all entries, so two of them differ only in what the test passes. An
// empty kg makes a product that exists without a coefficient.
ProductionCoefficient entry(qint64 productId, std::optional<double> kg, QStringList subProducts = {}) {
    ProductionCoefficient coefficient;
    coefficient.productId = productId;
    coefficient.coefficientKg = kg;
    coefficient.unit = QStringLiteral("lata");
    coefficient.subProducts = std::move(subProducts);
    return coefficient;
}

ProductionMassTypeCalibration massType(const char* id, std::vector<ProductionCoefficient> products) {
    ProductionMassTypeCalibration type;
    type.id = QString::fromLatin1(id);
    type.name = type.id;
    type.products = std::move(products);
    return type;
}

ProductionCalibration calibration(std::vector<ProductionMassTypeCalibration> types) {
    ProductionCalibration document;
    document.calibrationVersion = QStringLiteral("1.0.0");
    document.massTypes = std::move(types);
    return document;
}

// The old side of the first two tests. Product 5 has no coefficient here or in the incoming
// documents, so two empty values must compare as equal.
const ProductionCalibration current = calibration(
    {massType("dulce", {entry(1, 0.5), entry(3, 0.2), entry(5, std::nullopt)}), massType("salada", {entry(2, 1.0)})});

TEST(ProductionCalibrationDiff, IsEmptyAgainstItselfAndIgnoresStatusNotesNamesAndSteps) {
    EXPECT_TRUE(computeProductionCalibrationDiff(current, current).empty());

    // Coefficient, unit and sub-products stay as they are; the four fields set below must not
    // produce an entry.
    ProductionCalibration incoming = current;
    incoming.massTypes[0].name = QStringLiteral("Otra");
    incoming.massTypes[0].roundingStepKg = 2.0;
    incoming.massTypes[0].products[0].status = ProductionCoefficientStatus::validated;
    incoming.massTypes[0].products[0].notes = QStringLiteral("nota");
    EXPECT_TRUE(computeProductionCalibrationDiff(current, incoming).empty());
}

TEST(ProductionCalibrationDiff, ListsChangesByMassTypeThenProductCurrentOrderFirst) {
    // The incoming order is mixed on purpose of the check: dulce gives 1 changed, 3 removed and 7
    // added, while 5 is equal. salada gives 2 removed, baguette gives 9 added, and vacia has no
    // products and gives nothing, which makes five.
    const ProductionCalibration incoming =
        calibration({massType("baguette", {entry(9, 0.3)}),
                     massType("dulce", {entry(7, 0.1), entry(1, 0.6), entry(5, std::nullopt)}), massType("vacia", {})});
    const auto changes = computeProductionCalibrationDiff(current, incoming);
    ASSERT_EQ(changes.size(), 5u);

    EXPECT_EQ(changes[0].massTypeId, QStringLiteral("dulce"));
    EXPECT_EQ(changes[0].productId, 1);
    EXPECT_TRUE(changes[0].coefficientChanged());
    EXPECT_FALSE(changes[0].added || changes[0].removed);

    EXPECT_EQ(changes[1].productId, 3);  // dropped: before the added 7
    EXPECT_TRUE(changes[1].removed);
    EXPECT_EQ(changes[1].oldCoefficientKg, 0.2);
    EXPECT_FALSE(changes[1].newCoefficientKg.has_value());
    // An empty coefficient can also belong to an existing product such as 5; the empty unit shows
    // that there is no new side at all.
    EXPECT_FALSE(changes[1].newUnit.has_value());

    EXPECT_EQ(changes[2].productId, 7);
    EXPECT_TRUE(changes[2].added);
    EXPECT_FALSE(changes[2].oldUnit.has_value());

    EXPECT_EQ(changes[3].massTypeId, QStringLiteral("salada"));  // gone as a whole
    EXPECT_TRUE(changes[3].removed);
    EXPECT_EQ(changes[4].massTypeId, QStringLiteral("baguette"));  // new mass types come last
    EXPECT_TRUE(changes[4].added);
}

TEST(ProductionCalibrationDiff, TellsSubProductAndFlagChangesApartFromCoefficients) {
    // Both sides have 0.5 kg, so the longer list of sub-products is the only cause of the entry.
    ProductionCalibration before = calibration({massType("dulce", {entry(1, 0.5, {QStringLiteral("piña")})})});
    ProductionCalibration after =
        calibration({massType("dulce", {entry(1, 0.5, {QStringLiteral("piña"), QStringLiteral("guayaba")})})});
    auto changes = computeProductionCalibrationDiff(before, after);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].coefficientChanged());
    EXPECT_TRUE(changes[0].subProductsChanged());

    // Going back to the first document takes guayaba out again, so the flag is the only difference
    // left.
    after = before;
    after.massTypes[0].products[0].subProductQtyInline = false;
    changes = computeProductionCalibrationDiff(before, after);
    ASSERT_EQ(changes.size(), 1u);
    // The flag alone produces an entry, yet neither of these two methods reports it. Two false
    // answers therefore do not mean that the product is unchanged.
    EXPECT_FALSE(changes[0].coefficientChanged());
    EXPECT_FALSE(changes[0].subProductsChanged());
    EXPECT_EQ(changes[0].oldUnit, changes[0].newUnit);
}

}  // namespace
