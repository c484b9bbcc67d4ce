#pragma once
// Applies the chosen colour style and mode to the whole application: the
// application palette and one generated style sheet. Widgets learn of a
// change through QEvent::PaletteChange / StyleChange and read the new theme
// from inForce().
//
//   ThemeController theme(systemIsDark);  // answers the desktop's light-or-dark choice
//   theme.apply(settings.themeStyleId, settings.themeMode);  // on every settings change
//
// apply() does nothing while the resolved style and mode stay the same, so it
// may be called on every publication of the general settings.

#include "core/design/app_theme_bundle.h"

#include <QObject>

#include <functional>
#include <optional>

class ThemeController : public QObject {
    Q_OBJECT
public:
    // `systemIsDark` answers for the "system" mode; without it, system means light.
    explicit ThemeController(std::function<bool()> systemIsDark = {}, QObject* parent = nullptr);

    // True when the style or the mode changed and the theme was applied.
    bool apply(const QString& themeStyleId, const QString& themeMode);

    // The bundle last applied; nothing before the first apply().
    const std::optional<AppThemeBundle>& bundle() const { return _bundle; }
    // How many style sheets have been generated.
    int styleSheetGenerations() const { return _generations; }

    // The theme last applied to the application by any controller; the light
    // theme of the default style before that.
    static const AppTheme& inForce();

signals:
    void applied();

private:
    std::function<bool()> _systemIsDark;
    std::optional<AppThemeBundle> _bundle;
    QString _styleId;
    int _generations = 0;
};
