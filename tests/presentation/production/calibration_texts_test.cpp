/*
 * Checks the Spanish wording the calibration screens show for changes, tiles, badges and versions,
 * and the draft their editor works on. Single changes go through diffGroups one at a time, which
 * pins the wording, and then four go together, which pins the grouping. The draft test is one long
 * sequence of adopt, edit, candidate and save, where each expectation rests on the state left by
 * the step before, so its lines can't be reordered.
 */
#include "presentation/screens/production/calibration/calibration_texts.h"
#include "presentation/screens/production/calibration/calibration_draft.h"

#include "core/clock.h"

#include <gtest/gtest.h>

using namespace calibration_texts;

namespace {

// Both units start out equal and the rest keeps its defaults, so a case differs only in what it
// sets itself.
ProductionCalibrationChange change(const char* massType, qint64 product) {
    ProductionCalibrationChange c;
    c.massTypeId = QString::fromLatin1(massType);
    c.productId = product;
    c.oldUnit = c.newUnit = QStringLiteral("unidad");
    return c;
}

TEST(CalibrationDiffTexts, OneLinePerChangeAndTheSubProductsBelow) {
    const ProductNames names{
        {1, QStringLiteral("Croissant")}, {2, QStringLiteral("Rosca")}, {3, QStringLiteral("Pan")}};
    struct Case {
        const char* what;
        ProductionCalibrationChange change;
        QString line;
        QString below;
    };
    std::vector<Case> cases;
    {
        // An added product has no old unit. Its sub-products went from none to "Frutas", yet no
        // line is expected below: that line belongs to products that stay in the mass type.
        auto c = change("dulce", 1);
        c.added = true;
        c.oldUnit.reset();
        c.newCoefficientKg = 0.25;
        c.newSubProducts = {QStringLiteral("Frutas")};
        cases.push_back({"added", c, "• Croissant: nuevo (0.25 kg/unidad)", ""});
    }
    {
        auto c = change("dulce", 2);
        c.removed = true;
        c.newUnit.reset();
        c.oldCoefficientKg = 0.5;
        c.oldSubProducts = {QStringLiteral("Frutas")};
        cases.push_back({"removed", c, "• Rosca: eliminado de esta masa", ""});
    }
    {
        auto c = change("dulce", 2);
        c.newCoefficientKg = 0.3;
        cases.push_back({"kilograms from none", c, "• Rosca: — → 0.3 kg", ""});
    }
    {
        auto c = change("dulce", 3);
        c.oldCoefficientKg = c.newCoefficientKg = 1.0;
        // The kilograms are equal on both sides, but a change of unit alone still brings out the
        // kilogram line, with the units in parentheses.
        c.newUnit = QStringLiteral("lata");
        cases.push_back({"the unit alone", c, "• Pan: 1.0 → 1.0 kg (unidad→lata)", ""});
    }
    {
        auto c = change("dulce", 3);
        c.oldCoefficientKg = 0.2;
        c.newCoefficientKg = std::nullopt;
        c.oldSubProducts = {QStringLiteral("Frutas"), QStringLiteral("Canela")};
        c.newSubProducts = {QStringLiteral("Frutas")};
        cases.push_back(
            {"kilograms cleared and a sub-product less", c, "• Pan: 0.2 → — kg", "Frutas, Canela → Frutas"});
    }
    {
        // Nothing the change carries differs between old and new. That it exists at all is enough
        // for the general text, with no line below.
        auto c = change("dulce", 3);
        c.oldCoefficientKg = c.newCoefficientKg = 0.2;
        cases.push_back({"only the fraction flag", c, "• Pan: sub-productos actualizados", ""});
    }
    {
        // Product 9 is not among the names, so its number stands in for the name.
        auto c = change("dulce", 9);
        c.oldCoefficientKg = c.newCoefficientKg = 0.2;
        c.newSubProducts = {QStringLiteral("Pollo"), QStringLiteral("Carne")};
        cases.push_back({"sub-products from none", c, "• Producto #9: sub-productos actualizados",
                         "(sin sub-productos) → Pollo, Carne"});
    }
    {
        auto c = change("dulce", 1);
        c.oldCoefficientKg = c.newCoefficientKg = 0.2;
        c.oldSubProducts = {QStringLiteral("Pollo")};
        cases.push_back(
            {"sub-products to none", c, "• Croissant: sub-productos actualizados", "Pollo → (sin sub-productos)"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto groups = diffGroups({c.change}, names);
        // The sizes are asserted, not just expected, because the lines after them index into the
        // vectors.
        ASSERT_EQ(groups.size(), 1u);
        ASSERT_EQ(groups[0].entries.size(), 1u);
        EXPECT_EQ(groups[0].entries[0].line, c.line);
        EXPECT_EQ(groups[0].entries[0].subProducts, c.below);
    }
}

TEST(CalibrationDiffTexts, GroupsFollowTheirFirstChangeUnderTheDisplayName) {
    // The third change joins the first group although "dulce" stands between them, so the order is
    // salada, dulce, rara. An id without a display name, like "rara", is its own title.
    auto a = change("salada", 1);
    a.newCoefficientKg = 0.1;
    auto b = change("dulce", 2);
    b.newCoefficientKg = 0.2;
    auto c = change("salada", 3);
    c.newCoefficientKg = 0.3;
    auto d = change("rara", 3);
    d.newCoefficientKg = 0.4;
    const auto groups = diffGroups({a, b, c, d}, {});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].title, QStringLiteral("Masa salada"));
    EXPECT_EQ(groups[0].entries.size(), 2u);
    EXPECT_EQ(groups[0].entries[1].line, QStringLiteral("• Producto #3: — → 0.3 kg"));
    EXPECT_EQ(groups[1].title, QStringLiteral("Masa dulce"));
    EXPECT_EQ(groups[2].title, QStringLiteral("rara"));
    EXPECT_TRUE(diffGroups({}, {}).empty());
}

TEST(CalibrationScreenTexts, TilesBadgesAndVersions) {
    ProductionCoefficient coefficient;
    coefficient.unit = QStringLiteral("lata");
    // Without a coefficient the unit is left out of both texts.
    EXPECT_EQ(tileSubtitle(coefficient), QStringLiteral("Sin coeficiente todavía"));
    EXPECT_EQ(cardCoefficient(coefficient), QStringLiteral("Pendiente"));
    // Four decimals must come through unrounded.
    coefficient.coefficientKg = 0.5625;
    coefficient.allowFraction = true;
    EXPECT_EQ(tileSubtitle(coefficient), QStringLiteral("0.5625 kg / lata · admite fracciones"));
    EXPECT_EQ(cardCoefficient(coefficient), QStringLiteral("0.5625 kg/lata"));
    const QStringList badges{
        statusBadge(ProductionCoefficientStatus::initial), statusBadge(ProductionCoefficientStatus::testing),
        statusBadge(ProductionCoefficientStatus::validated), statusBadge(ProductionCoefficientStatus::needsReview)};
    EXPECT_EQ(badges, (QStringList{"Inicial", "En prueba", "Validado", "Revisar"}));
    EXPECT_EQ(versionSubtitle(QStringLiteral("seed"), QDateTime(QDate(2026, 1, 5), QTime(7, 5, 9))),
              QStringLiteral("seed — 2026-01-05 07:05:09.000"));
}

// After a save the editor must not take its own row up again: edits made
// before the active calibration follows would be lost.
TEST(CalibrationDraftAdoption, FollowsRowsNotVersionTexts) {
    ProductionCalibration stored;
    // The same version text serves for rows 3, 4 and 5 below, so adopt can't be deciding by it.
    stored.calibrationVersion = QStringLiteral("1.0.4");
    ProductionMassTypeCalibration dulce;
    dulce.id = QStringLiteral("dulce");
    ProductionCoefficient bun;
    bun.productId = 1;
    bun.coefficientKg = 0.1;
    dulce.products.push_back(bun);
    stored.massTypes.push_back(dulce);

    CalibrationDraft draft;
    EXPECT_FALSE(draft.candidate(Clock::system()));
    EXPECT_TRUE(draft.adopt(3, stored));
    EXPECT_FALSE(draft.adopt(3, stored));
    // The stored calibration holds its own copy of this product, so it keeps 0.1 while the draft
    // moves on to 0.2.
    bun.coefficientKg = 0.2;
    EXPECT_TRUE(draft.updateCoefficient(QStringLiteral("dulce"), bun));
    EXPECT_FALSE(draft.updateCoefficient(QStringLiteral("salada"), bun));
    ASSERT_TRUE(draft.candidate(Clock::system()));
    // A candidate raises the last number of the adopted version, here from 1.0.4 to 1.0.5.
    EXPECT_EQ(draft.candidate(Clock::system())->calibrationVersion, QStringLiteral("1.0.5"));
    // Saving ties the draft to row 4, which is why adopt(4) is refused further down.
    draft.saved(*draft.candidate(Clock::system()), 4);
    EXPECT_FALSE(draft.hasUnsavedChanges());

    bun.coefficientKg = 0.3;
    draft.updateCoefficient(QStringLiteral("dulce"), bun);
    EXPECT_FALSE(draft.adopt(4, stored)) << "the saved row's own emission";
    EXPECT_TRUE(draft.hasUnsavedChanges());
    // Another row, even under the same version text, replaces the edits.
    EXPECT_TRUE(draft.adopt(5, stored));
    EXPECT_FALSE(draft.hasUnsavedChanges());
    // The 0.3 typed after the save is gone and the stored 0.1 is back.
    EXPECT_EQ(draft.working()->massTypes[0].products[0].coefficientKg, 0.1);
}

}  // namespace
