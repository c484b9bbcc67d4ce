/*
 * Works out the theme in use from the chosen bundle and the desktop's choice, and pushes it to the
 * application when style or brightness differs from the last one. Both ways of applying and the
 * desktop's changes end in the same step, which makes that comparison.
 */
#include "core/design/theme_controller.h"

#include "core/design/theme_palette.h"
#include "core/design/theme_style_sheet.h"

#include <QApplication>

namespace {

// The application palette and style sheet are process-wide; so is the theme they come from.
std::optional<AppTheme>& themeInForce() {
    static std::optional<AppTheme> theme;
    return theme;
}

}  // namespace

ThemeController::ThemeController(std::function<bool()> systemIsDark, QObject* parent)
    : QObject(parent), _systemIsDark(std::move(systemIsDark)) {}

bool ThemeController::apply(const QString& themeStyleId, const QString& themeMode) {
    const QString styleId = AppThemeStyle::byId(themeStyleId).id;
    // A change of the desktop's choice is not noticed here; followSystem() picks it up.
    if (_bundle && _bundle->styleId == styleId && _bundle->mode == themeModeFromText(themeMode)) return false;
    return apply(AppThemeBundle::forSettings(styleId, themeMode));
}

bool ThemeController::apply(const AppThemeBundle& bundle) {
    _bundle = bundle;
    return _applyThemeInUse();
}

bool ThemeController::followSystem() {
    if (!_bundle || _bundle->mode != AppThemeMode::system) return false;
    return _applyThemeInUse();
}

bool ThemeController::_applyThemeInUse() {
    const AppTheme& theme = _bundle->themeInUse(_systemIsDark && _systemIsDark());
    const std::pair<QString, AppBrightness> inUse{_bundle->styleId, theme.brightness};
    if (_inUse == inUse) return false;
    _inUse = inUse;
    // Stored before the palette and style sheet are set, because widgets read inForce() while
    // handling the change events those calls cause.
    themeInForce() = theme;
    const QString styleSheet = themeStyleSheet(theme);
    ++_generations;
    // Without an application object the theme is still recorded, counted and announced.
    if (qApp) {
        QApplication::setPalette(themePalette(theme));
        qApp->setStyleSheet(styleSheet);
    }
    emit applied();
    return true;
}

const AppTheme& ThemeController::inForce() {
    std::optional<AppTheme>& theme = themeInForce();
    // Later changes overwrite this object in place, so a reference held by a caller then shows the
    // new theme.
    if (!theme) theme = buildAppTheme(AppThemeStyle::all().front(), AppBrightness::light);
    return *theme;
}

#include "moc_theme_controller.cpp"
