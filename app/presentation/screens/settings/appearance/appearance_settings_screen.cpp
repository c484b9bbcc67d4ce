/*
 * Shows the stored colour mode and style and hands each choice to the settings notifier. Nothing
 * is updated in place: a choice goes to the notifier, whose change signal runs _rebuild(), and
 * that reads the state again and makes new selectors. A change of the desktop's appearance takes
 * the same path, but only in "system" mode. _mode and _styleId hold what was last shown.
 */
#include "presentation/screens/settings/appearance/appearance_settings_screen.h"

#include "core/design/app_theme_style.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/appearance/mode_selector.h"
#include "presentation/screens/settings/appearance/style_list.h"
#include "presentation/screens/settings/section_card.h"
#include "presentation/screens/settings/settings_page_header.h"
#include "presentation/utils/shell_colors.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

AppearanceSettingsScreen::AppearanceSettingsScreen(const SettingsPagesDeps& deps, QWidget* parent)
    : AppearanceSettingsScreen(deps, deps.systemAppearance(), parent) {}

AppearanceSettingsScreen::AppearanceSettingsScreen(const SettingsPagesDeps& deps,
                                                   std::shared_ptr<platform::SystemAppearance> appearance,
                                                   QWidget* parent)
    : QWidget(parent), _deps(deps), _appearance(std::move(appearance)) {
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
    connect(&deps.generalSettings.get(), &NotifierBase::changed, this, &AppearanceSettingsScreen::_rebuild);
    if (_appearance) {
        // The callback holds a guarded pointer, which turns null when the page is destroyed, so a
        // late notice does nothing.
        QPointer<AppearanceSettingsScreen> self(this);
        _appearanceChanges = _appearance->subscribe([self] {
            // In "light" or "dark" mode the desktop's choice has no bearing on the page, so a
            // rebuild would be wasted.
            if (self && self->_mode == QLatin1String("system")) self->_rebuild();
        });
    }
    _rebuild();
}

void AppearanceSettingsScreen::_rebuild() {
    // A choice can lead back here while the click on a tile of the old content is still being
    // handled. Deleting that content at once would destroy the sender in the middle of its signal;
    // deleteLater() waits, and hiding takes it off the screen meanwhile.
    if (_content) {
        _cards->removeWidget(_content);
        _content->hide();
        _content->deleteLater();
    }
    GeneralSettingsNotifier& settings = _deps.generalSettings.get();
    const auto& state = settings.state();
    // Loading or failed: the defaults of the settings row. A stored text that
    // names no mode or style is shown as it is: nothing marked.
    const GeneralSettingsModel* record = state.isData() ? state.value() : nullptr;
    // An empty field falls back by itself: a record with mode "dark" and no style gives "dark"
    // with the first style. The list of styles must not be empty, since front() is taken from it.
    _mode = record && !record->themeMode.isEmpty() ? record->themeMode : QStringLiteral("light");
    _styleId = record && !record->themeStyleId.isEmpty() ? record->themeStyleId : AppThemeStyle::all().front().id;

    _content = new QWidget;
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const QColor primary = look::primary(this);
    // The callbacks refer to the notifier itself and not to this page, so the notifier has to
    // outlive the selectors.
    _modes = new ModeSelector(_mode, [&settings](const QString& mode) { settings.updateThemeMode(mode); });
    column->addWidget(new SectionCard(QStringLiteral("contrast"), primary, QStringLiteral("Modo de color"),
                                      QStringLiteral("Elige cómo se ve la app en tu dispositivo"), _modes, _content));
    // With no desktop appearance to ask, the previews take it as light.
    const bool systemDark = _appearance && _appearance->isDark();
    _styles =
        new StyleList(_mode, _styleId, systemDark, [&settings](const QString& id) { settings.updateThemeStyleId(id); });
    column->addWidget(new SectionCard(QStringLiteral("palette"), primary, QStringLiteral("Estilo de tema"),
                                      QStringLiteral("El morado de marca se mantiene siempre; solo cambia el acento"),
                                      _styles, _content));
    // Takes up the spare height, so the cards keep to the top of a tall window.
    column->addStretch();
    _cards->addWidget(_content);
}

#include "moc_appearance_settings_screen.cpp"
