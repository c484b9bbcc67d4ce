/*
 * Holds the fixed table of colour styles, finds one by id and expands it to a full colour scheme.
 * The table is built once, on first use, and lookups hand out references into it that stay valid
 * while the program runs. A scheme is generated from the primary colour first and then partly
 * overwritten with the style's own colours.
 */
#include "core/design/app_theme_style.h"

#include "core/design/color/tonal_spot_scheme.h"

namespace {

AppThemeStyle style(const char* id, const char* label, QRgb primary, QRgb secondary, QRgb lightSurface,
                    QRgb darkSurface) {
    // Labels contain accented letters and need UTF-8 decoding; the ids are plain ASCII.
    return AppThemeStyle{QString::fromLatin1(id),    QString::fromUtf8(label),      QColor::fromRgb(primary),
                         QColor::fromRgb(secondary), QColor::fromRgb(lightSurface), QColor::fromRgb(darkSurface)};
}

}  // namespace

const std::array<AppThemeStyle, 7>& AppThemeStyle::all() {
    // Every id starts with "purpura_", also for styles that are not purple:
    // the ids are stored data and stay as they are.
    static const std::array<AppThemeStyle, 7> styles = {
        style("purpura_clasico", "Púrpura Clásico", 0x7B61FF, 0x8A7BC8, 0xFFFFFF, 0x151515),
        style("purpura_menta", "Menta", 0x16A085, 0x6FB99A, 0xFAFBF9, 0x131A17),
        style("purpura_durazno", "Durazno", 0xE2703A, 0xE0977A, 0xFDF9F7, 0x1A1512),
        style("purpura_cielo", "Cielo", 0x2E86DE, 0x6FA3D8, 0xF8FAFC, 0x121620),
        style("purpura_rosa", "Rosa", 0xD6558B, 0xD989A8, 0xFDF8FA, 0x1A1317),
        style("purpura_oliva", "Oliva", 0x7C8C3E, 0x9AA85C, 0xFAFAF5, 0x16170F),
        style("purpura_grafito", "Grafito", 0x4A5568, 0x8C93A6, 0xF7F7F9, 0x121214),
    };
    return styles;
}

const AppThemeStyle& AppThemeStyle::byId(const QString& id) {
    for (const AppThemeStyle& s : all())
        if (s.id == id) return s;
    return all().front();
}

ColorScheme AppThemeStyle::colorScheme(AppBrightness brightness) const {
    const bool dark = brightness == AppBrightness::dark;
    ColorScheme scheme = color::tonalSpotScheme(primary.rgb(), dark);
    // These assignments must come after the generation, which fills the whole scheme. Roles not
    // named here, such as error and onSurface, keep their generated values.
    scheme.primary = primary;
    scheme.secondary = secondary;
    scheme.tertiary = secondary;
    scheme.surface = dark ? darkSurface : lightSurface;
    scheme.surfaceTint = primary;
    return scheme;
}
