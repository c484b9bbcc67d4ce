/*
 * Ties colour roles to widgets through the dynamic property "appTone", which holds the role's name
 * from the table. Setting or clearing a role changes the property and then repolishes the widget,
 * while appToneColor gives the role's colour directly for code that has a theme at hand. Both
 * entry points return early when nothing would change, which spares the repolish.
 */
#include "core/design/app_tone.h"

#include "core/design/app_theme.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

// The order must match the AppTone enumeration, because setAppTone uses the enum value as an
// index: AppTone::success is 2 and has to find "success" at index 2.
const std::array<AppToneName, 8>& appTones() {
    static const std::array<AppToneName, 8> names{{
        {"muted", AppTone::muted},
        {"error", AppTone::error},
        {"success", AppTone::success},
        {"warning", AppTone::warning},
        {"primary", AppTone::primary},
        {"secondary", AppTone::secondary},
        {"onSurface", AppTone::onSurface},
        {"border", AppTone::border},
    }};
    return names;
}

QColor appToneColor(const AppTheme& theme, AppTone tone) {
    const AppSemanticColors semantic = AppSemanticColorsX::semanticColors(theme);
    switch (tone) {
        case AppTone::muted:
            return semantic.muted;
        case AppTone::error:
            return theme.colorScheme.error;
        case AppTone::success:
            return semantic.success;
        case AppTone::warning:
            return semantic.warning;
        case AppTone::primary:
            return theme.colorScheme.primary;
        case AppTone::secondary:
            return theme.colorScheme.secondary;
        case AppTone::onSurface:
            return theme.colorScheme.onSurface;
        case AppTone::border:
            return semantic.border;
    }
    return theme.colorScheme.onSurface;
}

namespace {

void setToneProperty(QWidget* widget, const QVariant& value) {
    widget->setProperty("appTone", value);
    // A style sheet matches a dynamic property only as the widget is polished.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        // A widget not yet polished skips this, since Qt polishes it before it is first shown and
        // reads the property then.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

}  // namespace

void setAppTone(QWidget* widget, AppTone tone) {
    const QLatin1String name(appTones()[size_t(tone)].name);
    if (widget->property("appTone").toString() == name) return;
    setToneProperty(widget, name);
}

void clearAppTone(QWidget* widget) {
    if (!widget->property("appTone").isValid()) return;
    // Setting an invalid QVariant removes a dynamic property, so the isValid() test above fails on
    // the next call.
    setToneProperty(widget, QVariant());
}
