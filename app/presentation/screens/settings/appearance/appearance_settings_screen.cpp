#include "presentation/screens/settings/appearance/appearance_settings_screen.h"

#include "core/design/app_theme_mode.h"
#include "core/design/app_theme_style.h"
#include "core/providers/app_context.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/appearance/mode_selector.h"
#include "presentation/screens/settings/appearance/style_list_stand_in.h"
#include "presentation/screens/settings/settings_controls_stand_in.h"
#include "presentation/screens/settings/settings_page_header.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString modeText(AppThemeMode mode) {
    switch (mode) {
        case AppThemeMode::dark:
            return QStringLiteral("dark");
        case AppThemeMode::system:
            return QStringLiteral("system");
        case AppThemeMode::light:
            break;
    }
    return QStringLiteral("light");
}

}  // namespace

AppearanceSettingsScreen::AppearanceSettingsScreen(AppContext& providers, QWidget* parent)
    : QWidget(parent), _providers(providers) {
    setObjectName(QStringLiteral("AppearanceSettingsScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(settingsPageHeader(this, QStringLiteral("Interfaz")));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("appearanceScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    _cards = new QVBoxLayout(body);
    _cards->setContentsMargins(24, 20, 24, 24);
    _cards->setSpacing(0);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    connect(&providers.read(generalSettingsProvider), &NotifierBase::changed, this,
            &AppearanceSettingsScreen::_rebuild);
    _rebuild();
}

void AppearanceSettingsScreen::_rebuild() {
    if (_content) {
        _cards->removeWidget(_content);
        _content->hide();
        _content->deleteLater();
    }
    GeneralSettingsNotifier& settings = _providers.read(generalSettingsProvider);
    const auto& state = settings.state();
    // Loading or failed: the defaults of the settings row.
    const GeneralSettingsModel* record = state.isData() ? state.value() : nullptr;
    _mode = record ? modeText(themeModeFromText(record->themeMode)) : QStringLiteral("light");
    _styleId = record ? AppThemeStyle::byId(record->themeStyleId).id : AppThemeStyle::all().front().id;

    _content = new QWidget;
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    _modes = new ModeSelector(_mode, [&settings](const QString& mode) { settings.updateThemeMode(mode); });
    column->addWidget(new CardFrameStandIn(_modes, _content, QStringLiteral("contrast"),
                                           QStringLiteral("Modo de color"),
                                           QStringLiteral("Elige cómo se ve la app en tu dispositivo")));
    auto* styles = new StyleListStandIn(_styleId, [&settings](const QString& id) { settings.updateThemeStyleId(id); });
    column->addWidget(
        new CardFrameStandIn(styles, _content, QStringLiteral("palette"), QStringLiteral("Estilo de tema"),
                             QStringLiteral("El morado de marca se mantiene siempre; solo cambia el acento")));
    column->addStretch();
    _cards->addWidget(_content);
}
