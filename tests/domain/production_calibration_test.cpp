/*
 * Checks how a calibration is read from JSON, written back and copied with changes. parse reads a
 * literal text, and wrap puts product objects into an otherwise valid document, so a test spells
 * out only the products it is about. A missing or mistyped member raises CalibrationTypeError, and
 * a date text that cannot be read raises CalibrationFormatError. The copying methods return new
 * values, and creation times are written in UTC with milliseconds.
 */
#include "domain/production/production_calibration.h"
#include "core/clock.h"
#include "domain/production/calibration_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {
// Exceptions of fromJson pass straight through, so the tests can name them. Text that is not JSON
// at all would fail earlier, with the library's own parse error.
ProductionCalibration parse(const std::string& text) { return ProductionCalibration::fromJson(Json::parse(text)); }

// Takes the inside of the products array without its brackets: one object, or several joined by
// commas.
std::string wrap(const std::string& products) {
    return R"({"schemaVersion":1,"calibrationVersion":"1.0.0","createdAt":"2024-06-13T16:05:09.250Z",)"
           R"("massTypes":[{"id":"dulce","name":"Masa dulce","roundingStepKg":0.5,"products":[)" +
           products + "]}]}";
}
}  // namespace

TEST(ProductionCalibrationJson, WritesBackTheExactText) {
    // Product 12 leaves out notes, sub-products and the inline flag, and they must stay left out
    // on writing; product 7 carries all of them. Accents and the ≈ sign must come back as they
    // are, not as escapes.
    const std::string text =
        R"({"schemaVersion":1,"calibrationVersion":"1.2.3","createdAt":"2024-06-13T16:05:09.250Z","massTypes":[)"
        R"({"id":"salada","name":"Masa salada","roundingStepKg":1.0,"products":[)"
        R"({"productId":12,"coefficientKg":null,"unit":"unidad","allowFraction":false,"status":"initial"},)"
        R"({"productId":7,"coefficientKg":0.5625,"unit":"lata","allowFraction":true,"status":"needs_review",)"
        R"("notes":"Francés ≈ 650 g","subProducts":["Relleno de piña","Crema"],"subProductQtyInline":false}]},)"
        R"({"id":"baguette","name":"Baguette","roundingStepKg":0.5,"products":[]}]})";
    const ProductionCalibration calibration = parse(text);
    EXPECT_EQ(calibration.toJsonText().toStdString(), text);

    const auto* salada = calibration.massType(QStringLiteral("salada"));
    ASSERT_NE(salada, nullptr);
    EXPECT_FALSE(salada->coefficientFor(12)->coefficientKg.has_value());
    // The member is missing for product 12 and reads as true, the opposite of the default of
    // allowFraction.
    EXPECT_TRUE(salada->coefficientFor(12)->subProductQtyInline);
    EXPECT_EQ(salada->coefficientFor(7)->status, ProductionCoefficientStatus::needsReview);
    EXPECT_EQ(salada->coefficientFor(7)->subProducts,
              QStringList({QStringLiteral("Relleno de piña"), QStringLiteral("Crema")}));
    EXPECT_EQ(calibration.massType(QStringLiteral("dulce")), nullptr);
}

TEST(ProductionCalibrationJson, ReadsDefaultsAndLooseForms) {
    // The three products show a whole number as coefficient, a null where a flag is expected, and
    // a missing coefficient next to an unknown member, which is ignored.
    const auto calibration =
        parse(wrap(R"({"productId":1,"coefficientKg":2,"unit":"lata"},)"
                   R"({"productId":2,"coefficientKg":null,"unit":"lata","status":"needsReview","allowFraction":null},)"
                   R"({"productId":3,"unit":"unidad","status":"testing","extra":true})"));
    const auto& products = calibration.massTypes.at(0).products;
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0].coefficientKg, 2.0);
    EXPECT_FALSE(products[0].allowFraction);
    EXPECT_EQ(products[0].status, ProductionCoefficientStatus::initial);
    // The stored form is needs_review; the enum's own spelling is not recognized and falls back to
    // initial, as a missing status does.
    EXPECT_EQ(products[1].status, ProductionCoefficientStatus::initial);
    EXPECT_EQ(products[2].status, ProductionCoefficientStatus::testing);
    // Defaults are written out: allowFraction and status appear although the input had neither,
    // and 2 becomes 2.0.
    EXPECT_EQ(products[0].toJson().dump(),
              R"({"productId":1,"coefficientKg":2.0,"unit":"lata","allowFraction":false,"status":"initial"})");

    const auto bare = parse(R"({"schemaVersion":1,"calibrationVersion":"1.0.0",)"
                            R"("createdAt":"2024-06-13T10:05:09.250-06:00","massTypes":[)"
                            R"({"id":"a","name":"A","roundingStepKg":1}]})");
    EXPECT_TRUE(bare.massTypes.at(0).products.empty());
    // 10:05 at an offset of -06:00 is 16:05 in UTC; the offset itself is not kept.
    EXPECT_EQ(bare.toJson()["createdAt"], "2024-06-13T16:05:09.250Z");
    EXPECT_EQ(bare.massTypes.at(0).toJson().dump(), R"({"id":"a","name":"A","roundingStepKg":1.0,"products":[]})");
    EXPECT_TRUE(
        parse(R"({"schemaVersion":1,"calibrationVersion":"1","createdAt":"2024-06-13T10:05:09"})").massTypes.empty());
    // Without a zone the instant is local time (UTC-6 here).
    EXPECT_EQ(parse(R"({"schemaVersion":1,"calibrationVersion":"1","createdAt":"2024-06-13T10:05:09"})")
                  .toJson()["createdAt"],
              "2024-06-13T16:05:09.000Z");
}

TEST(ProductionCalibrationJson, RefusesMissingOrMistypedMembers) {
    // In order: a real number as id, no id, a coefficient as text, no unit, a number as flag, a
    // number among the sub-products, and a product that is no object. The document around them is
    // valid, so the product alone causes the error.
    const char* const typeErrors[] = {
        R"({"productId":12.0,"unit":"lata"})",
        R"({"coefficientKg":0.5,"unit":"lata"})",
        R"({"productId":1,"coefficientKg":"0.5","unit":"lata"})",
        R"({"productId":1})",
        R"({"productId":1,"unit":"lata","allowFraction":1})",
        R"({"productId":1,"unit":"lata","subProducts":["a",2]})",
        R"(5)",
    };
    for (const char* product : typeErrors) EXPECT_THROW(parse(wrap(product)), CalibrationTypeError) << product;

    // The missing createdAt is the cause here, since a document without massTypes can be read, as
    // the test above shows.
    EXPECT_THROW(parse(R"({"schemaVersion":1,"calibrationVersion":"1.0.0"})"), CalibrationTypeError);
    EXPECT_THROW(parse(R"({"schemaVersion":"1","calibrationVersion":"1.0.0","createdAt":"2024-06-13T16:05:09Z"})"),
                 CalibrationTypeError);
    // The value is text, as it should be, but no date; that makes it a format error and not a type
    // error.
    EXPECT_THROW(parse(R"({"schemaVersion":1,"calibrationVersion":"1.0.0","createdAt":"ayer"})"),
                 CalibrationFormatError);
}

TEST(ProductionCalibration, CopiesReplaceInPlaceOrAppend) {
    auto calibration = parse(wrap(R"({"productId":1,"coefficientKg":0.5,"unit":"lata"},)"
                                  R"({"productId":2,"coefficientKg":0.6,"unit":"lata"})"));
    // This refers into calibration, so calibration must stay alive and keep its list while dulce
    // is used.
    const auto& dulce = calibration.massTypes.at(0);

    auto changed = dulce.coefficientFor(1)->copyWith({.coefficientKg = 0.9});
    // Products are matched by id: 1 is present and keeps its place, whereas 9 below is unknown and
    // goes to the end.
    auto replaced = dulce.withUpdatedProduct(changed);
    ASSERT_EQ(replaced.products.size(), 2u);
    EXPECT_EQ(replaced.products[0].coefficientKg, 0.9);
    EXPECT_EQ(replaced.products[1].productId, 2);

    ProductionCoefficient added = changed;
    added.productId = 9;
    auto appended = dulce.withUpdatedProduct(added);
    ASSERT_EQ(appended.products.size(), 3u);
    EXPECT_EQ(appended.products[2].productId, 9);

    // clearCoefficient wins over a coefficient given in the same call: 0.5 is passed and the
    // result has none.
    EXPECT_FALSE(changed.copyWith({.coefficientKg = 0.5, .clearCoefficient = true}).coefficientKg.has_value());

    ProductionMassTypeCalibration stranger{QStringLiteral("otra"), QStringLiteral("Otra"), 0.5, {}};
    // Unlike a product, a mass type with an unknown id is not appended; the document comes back
    // the same.
    EXPECT_EQ(calibration.withUpdatedMassType(stranger).toJsonText(), calibration.toJsonText());
    // appended still has the id dulce, so it replaces the first mass type.
    EXPECT_EQ(calibration.withUpdatedMassType(appended).massTypes.at(0).products.size(), 3u);

    ManualClock clock(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    const auto next = calibration.withVersion(QStringLiteral("1.0.1"), clock);
    EXPECT_EQ(next.calibrationVersion, QStringLiteral("1.0.1"));
    // The clock gives 03:04:05 local time, which is 09:04:05 in UTC only where the zone is UTC-6.
    EXPECT_EQ(next.toJson()["createdAt"], "2025-01-02T09:04:05.000Z");
}

TEST(ProductionCalibration, CapitalizeFirst) {
    // Spaces at both ends go, and after the first letter the text is kept as it is.
    EXPECT_EQ(capitalizeFirst(QStringLiteral("  relleno de piña ")), QStringLiteral("Relleno de piña"));
    EXPECT_EQ(capitalizeFirst(QStringLiteral("   ")), QString());
    EXPECT_EQ(capitalizeFirst(QStringLiteral("ñandú")), QStringLiteral("Ñandú"));
    EXPECT_EQ(productionCoefficientStatusName(ProductionCoefficientStatus::needsReview),
              QStringLiteral("ProductionCoefficientStatus.needsReview"));
}
