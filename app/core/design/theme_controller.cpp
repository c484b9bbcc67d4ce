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
    const AppThemeMode mode = themeModeFromText(themeMode);
    if (_bundle && _styleId == styleId && _bundle->mode == mode) return false;

    _bundle = AppThemeBundle::forSettings(styleId, themeMode);
    _styleId = styleId;
    const AppTheme& theme = _bundle->themeInUse(_systemIsDark && _systemIsDark());
    themeInForce() = theme;
    const QString styleSheet = themeStyleSheet(theme);
    ++_generations;
    if (qApp) {
        QApplication::setPalette(themePalette(theme));
        qApp->setStyleSheet(styleSheet);
    }
    emit applied();
    return true;
}

const AppTheme& ThemeController::inForce() {
    std::optional<AppTheme>& theme = themeInForce();
    if (!theme) theme = buildAppTheme(AppThemeStyle::all().front(), AppBrightness::light);
    return *theme;
}
