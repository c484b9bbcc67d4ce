/*
 * Checks the seed data as plain values, without a database. The first test ties the lists of
 * permissions, roles and grants together by their text keys and names. The others pass a product
 * catalogue and a fixed time to buildInitialCalibration() and compare both of its results: the
 * calibration as JSON and the list of seed rows that found no product. The last one looks at the
 * name normalisation that this matching relies on.
 */
#include "infrastructure/database/seeds/default_permissions.h"
#include "infrastructure/database/seeds/default_roles.h"
#include "infrastructure/database/seeds/default_roles_permissions.h"
#include "infrastructure/database/seeds/production_calibration_seed_data.h"

#include <gtest/gtest.h>

#include <QSet>
#include <nlohmann/json.hpp>

// Grants refer to permissions by text, so the compiler cannot notice a misspelt key. When a
// permission is added, the counts here have to change with it.
TEST(SeedData, EveryGrantNamesASeededPermission) {
    QSet<QString> keys;
    for (const auto& permission : defaultPermissions()) keys.insert(permission.key);
    EXPECT_EQ(defaultPermissions().size(), 35u);
    // The set drops repeated keys, so the same 35 for the list and the set means that no key
    // occurs twice.
    EXPECT_EQ(keys.size(), 35);
    EXPECT_TRUE(keys.contains(QStringLiteral("gastos.registrabono")));

    // Must hold before the loop, which reads exactly three entries by index.
    ASSERT_EQ(defaultRolePermissions().size(), 3u);
    const std::pair<const char*, int> expected[] = {{"Administrador", 35}, {"Supervisor", 35}, {"Vendedor", 11}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [role, grants] = defaultRolePermissions()[i];
        EXPECT_EQ(role, QLatin1String(expected[i].first));
        EXPECT_EQ(grants.size(), expected[i].second);
        for (const QString& key : grants) EXPECT_TRUE(keys.contains(key)) << key.toStdString();
    }
    // Supervisor is third among the roles but second among the grants, so the two lists can be
    // joined by name only, not by position.
    EXPECT_EQ(defaultRoles().at(2).name, QStringLiteral("Supervisor"));
}

TEST(InitialCalibration, AnEmptyCatalogueLeavesEveryRowUnmatched) {
    // A local time without a zone. The expected createdAt is 02:00 UTC on the next day, so the
    // test needs a local zone six hours behind UTC.
    const QDateTime now(QDate(2025, 3, 7), QTime(20, 0));
    const auto built = buildInitialCalibration({}, now);
    ASSERT_EQ(built.unmatched.size(), 26);
    // Unmatched rows are reported as the id of the mass type, a slash and the product name as
    // written in the seed, accents included.
    EXPECT_EQ(built.unmatched.first(), QStringLiteral("danesa/Rollo"));
    EXPECT_EQ(built.unmatched.at(6), QStringLiteral("salada/Francés"));
    EXPECT_EQ(built.unmatched.last(), QStringLiteral("baguette/Bonete de baguette"));
    // Compared as text, so the order of the keys and the format of the time count too. Mass types
    // without products stay in the list with an empty array.
    EXPECT_EQ(built.calibration.toJsonText().toStdString(),
              R"({"schemaVersion":1,"calibrationVersion":"1.0.0","createdAt":"2025-03-08T02:00:00.000Z","massTypes":[)"
              R"({"id":"danesa","name":"Pasta danesa","roundingStepKg":0.5,"products":[]},)"
              R"({"id":"salada","name":"Masa salada","roundingStepKg":0.5,"products":[]},)"
              R"({"id":"dulce","name":"Masa dulce","roundingStepKg":0.5,"products":[]},)"
              R"({"id":"baguette","name":"Baguette","roundingStepKg":0.5,"products":[]}]})");
}

TEST(InitialCalibration, MatchesByNormalisedNameAndFirstProductWins) {
    // Product 4 matches despite its spaces, capitals and accent. Products 5 and 6 have the same
    // normalised name, so the first is taken. Product 7 only begins like a seed name and matches
    // nothing.
    const std::vector<std::pair<qint64, QString>> products = {{4, QStringLiteral("  FRANCÉS  ")},
                                                              {5, QStringLiteral("Manita queso")},
                                                              {6, QStringLiteral("manita queso")},
                                                              {7, QStringLiteral("Francés integral")},
                                                              {8, QStringLiteral("Arrollado frutas")},
                                                              {9, QStringLiteral("Dona pequeña")},
                                                              {10, QStringLiteral("Rollo")}};
    const auto built = buildInitialCalibration(products, QDateTime(QDate(2025, 3, 7), QTime(8, 0)));
    // Five products fill six rows, as product 5 is used under both salada and dulce: 1 in danesa,
    // 3 in salada and 2 in dulce.
    EXPECT_EQ(built.unmatched.size(), 26 - 6);
    EXPECT_FALSE(built.unmatched.contains(QStringLiteral("salada/Manita queso")));
    EXPECT_TRUE(built.unmatched.contains(QStringLiteral("dulce/Bonete")));

    const auto& types = built.calibration.massTypes;
    // A coefficient that is not known is written as null and not left out.
    EXPECT_EQ(types[0].toJson()["products"].dump(),
              R"([{"productId":10,"coefficientKg":null,"unit":"lata","allowFraction":false,"status":"needs_review",)"
              R"("notes":"Pendiente: usar el coeficiente actualmente validado por el motor (no está numéricamente en )"
              R"(TOLVANO_PRODUCTION_MASS_ALGORITHM.md)."}])");
    // The order is that of the seed rows, not of the catalogue: 5 comes before 4. Rows without a
    // note have no "notes" key.
    EXPECT_EQ(types[1].toJson()["products"].dump(),
              R"([{"productId":5,"coefficientKg":0.5625,"unit":"lata","allowFraction":false,"status":"validated"},)"
              R"({"productId":4,"coefficientKg":0.65,"unit":"lata","allowFraction":true,"status":"needs_review",)"
              R"("notes":"Pendiente de validación: 650 g vs 700 g (MD secciones 10 y 32)."},)"
              R"({"productId":9,"coefficientKg":0.05,"unit":"unidad","allowFraction":false,"status":"validated"}])");
    // The same product may carry another status in another mass type: product 5 is "initial" here
    // and "validated" in salada.
    EXPECT_EQ(types[2].toJson()["products"].dump(),
              R"([{"productId":5,"coefficientKg":0.5625,"unit":"lata","allowFraction":false,"status":"initial"},)"
              R"({"productId":8,"coefficientKg":0.36,"unit":"lata","allowFraction":true,"status":"needs_review",)"
              R"("notes":"Valor aproximado (~0.360 kg/lata) — necesita más validación (MD sección 32). 1 \"mixto\" = )"
              R"(1 lata de frutas + 1 lata de canela; en la Fase 1 se agregan como dos líneas separadas, no como un )"
              R"(producto \"mixto\" propio."}])");
    EXPECT_TRUE(types[3].products.empty());
}

TEST(InitialCalibration, NormalisesOnlyTheGivenMarks) {
    EXPECT_EQ(normalizeProductName(QStringLiteral("  PEQUEÑA Ácida ")), QStringLiteral("pequena acida"));
    // The diaeresis is kept, so "Pingüino" would not match a product spelt "pinguino".
    EXPECT_EQ(normalizeProductName(QStringLiteral("Pingüino")), QStringLiteral("pingüino"));
}
