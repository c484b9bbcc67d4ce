#pragma once
// Applies the chosen colour style and mode to the whole application: the
// application palette and one generated style sheet. Widgets learn of a
// change through QEvent::PaletteChange / StyleChange and read the new theme
// from inForce().
//
//   ThemeController theme(systemIsDark);  // answers the desktop's light-or-dark choice
//   theme.apply(bundle);                  // on every new theme bundle
//   theme.followSystem();                 // when the desktop's choice changes
//
// Nothing is regenerated while the theme in use (style and brightness) stays
// the same, so apply() may be called on every publication.

#include "core/design/app_theme_bundle.h"

#include <QObject>

#include <functional>
#include <optional>
#include <utility>

class ThemeController : public QObject {
    Q_OBJECT
public:
    // `systemIsDark` answers for the "system" mode; without it, system means light.
    explicit ThemeController(std::function<bool()> systemIsDark = {}, QObject* parent = nullptr);

    // True when the theme in use changed and was applied.
    bool apply(const AppThemeBundle& bundle);
    // The same from the stored texts; builds a bundle only when they resolve
    // to another style or mode.
    bool apply(const QString& themeStyleId, const QString& themeMode);
    // In "system" mode, applies the other theme when the desktop's choice
    // changed; true when it did.
    bool followSystem();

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
    bool _applyThemeInUse();

    std::function<bool()> _systemIsDark;
    std::optional<AppThemeBundle> _bundle;
    // The style and brightness of the theme applied last.
    std::optional<std::pair<QString, AppBrightness>> _inUse;
    int _generations = 0;
};
