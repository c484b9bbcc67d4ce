/*
 * Tests the fixed list of theme styles, the lookup by id and the colour schemes built from a
 * style. Expected colours come partly from the style's own fields and partly from the tonal
 * generator, called here with the same seed and brightness.
 */
#include "core/design/app_theme_style.h"
#include "core/design/color/tonal_spot_scheme.h"

#include <gtest/gtest.h>

namespace {

TEST(AppThemeStyle, ListsTheSevenStylesInDisplayOrder) {
    QStringList ids, labels;
    for (const AppThemeStyle& style : AppThemeStyle::all()) {
        ids << style.id;
        labels << style.label;
    }
    // Compared as whole lists, so a missing, extra or moved style fails as well.
    EXPECT_EQ(ids, QStringList({"purpura_clasico", "purpura_menta", "purpura_durazno", "purpura_cielo", "purpura_rosa",
                                "purpura_oliva", "purpura_grafito"}));
    EXPECT_EQ(labels, QStringList({QStringLiteral("Púrpura Clásico"), "Menta", "Durazno", "Cielo", "Rosa", "Oliva",
                                   "Grafito"}));
}

// The lookup never fails: an id that is unknown, padded or in another case yields the first style.
TEST(AppThemeStyle, ByIdMatchesExactlyAndFallsBackToTheFirstStyle) {
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"purpura_menta", "purpura_menta"},
        {"purpura_grafito", "purpura_grafito"},
        {"PURPURA_MENTA", "purpura_clasico"},  // other letter case
        {" purpura_menta", "purpura_clasico"},
        {"purpura_azul", "purpura_clasico"},  // from another version
        {"", "purpura_clasico"},
    };
    for (const auto& c : cases) EXPECT_EQ(AppThemeStyle::byId(QString::fromLatin1(c.id)).id, c.expected) << c.id;
    // A null QString is checked apart from the empty one in the table.
    EXPECT_EQ(AppThemeStyle::byId(QString()).id, "purpura_clasico");
}

TEST(AppThemeStyle, SchemeCarriesTheStyleColoursOverTheGeneratedOnes) {
    for (const AppThemeStyle& style : AppThemeStyle::all()) {
        for (AppBrightness brightness : {AppBrightness::light, AppBrightness::dark}) {
            const bool dark = brightness == AppBrightness::dark;
            const ColorScheme scheme = style.colorScheme(brightness);
            const ColorScheme generated = color::tonalSpotScheme(style.primary.rgb(), dark);
            EXPECT_EQ(scheme.primary, style.primary);
            EXPECT_EQ(scheme.secondary, style.secondary);
            // The style has no third colour of its own in this check; tertiary repeats secondary.
            EXPECT_EQ(scheme.tertiary, style.secondary);
            EXPECT_EQ(scheme.surface, dark ? style.darkSurface : style.lightSurface);
            EXPECT_EQ(scheme.surfaceTint, style.primary);
            const QStringList overridden = {"primary", "secondary", "tertiary", "surface", "surfaceTint"};
            // Walks the roles through member pointers, so a role added to that table is compared
            // without a change here.
            for (const auto& role : ColorScheme::roles()) {
                if (overridden.contains(QLatin1String(role.name))) continue;
                EXPECT_EQ(scheme.*role.color, generated.*role.color) << style.id.toStdString() << role.name;
            }
        }
    }
    // Literal values anchor the test: the loop above compares a style with itself and would not
    // notice a wrong colour in its definition.
    const ColorScheme grafito = AppThemeStyle::byId("purpura_grafito").colorScheme(AppBrightness::light);
    EXPECT_EQ(grafito.primary, QColor(0x4A5568));
    EXPECT_EQ(grafito.surface, QColor(0xF7F7F9));
}

}  // namespace
