#pragma once
// The seven colour styles the user can choose. A style's id is stored in the
// general settings; its primary colour seeds the generated colour scheme.
//
//   const AppThemeStyle& style = AppThemeStyle::byId(settings.themeStyleId);
//   ColorScheme scheme = style.colorScheme(AppBrightness::dark);

#include "core/design/app_theme_mode.h"
#include "core/design/color_scheme.h"

#include <QColor>
#include <QString>

#include <array>

struct AppThemeStyle {
    QString id;
    QString label;
    QColor primary;
    QColor secondary;  // also used as tertiary
    QColor lightSurface;
    QColor darkSurface;

    // In display order; the first is the default.
    static const std::array<AppThemeStyle, 7>& all();
    // The style with exactly that id, else the first.
    static const AppThemeStyle& byId(const QString& id);

    // The tonal-spot scheme of `primary`, with the style's own colours in
    // place of primary, secondary, tertiary, surface and surface tint.
    ColorScheme colorScheme(AppBrightness brightness) const;
};
