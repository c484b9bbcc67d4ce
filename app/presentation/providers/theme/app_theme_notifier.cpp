#include "presentation/providers/theme/app_theme_notifier.h"

namespace {

struct ThemeChoice {
    QString styleId;
    QString modeText;
};

ThemeChoice choiceOf(const AsyncValue<GeneralSettingsModel>& settings) {
    const GeneralSettingsModel* model = settings.value();
    // An unknown style and mode give the default style in light mode.
    if (!model) return {AppThemeStyle::byId({}).id, QString()};
    return {AppThemeStyle::byId(model->themeStyleId).id, model->themeMode};
}

AppThemeBundle bundleOf(const ThemeChoice& choice) {
    return AppThemeBundle::forSettings(choice.styleId, choice.modeText);
}

}  // namespace

AppThemeNotifier::AppThemeNotifier(Settings& settings)
    : StateNotifier(bundleOf(choiceOf(settings.state()))), _settings(settings) {
    connect(&settings, &NotifierBase::changed, this, &AppThemeNotifier::_follow);
}

void AppThemeNotifier::_follow() {
    const ThemeChoice choice = choiceOf(_settings.state());
    // Most publications change other fields; the themes are only rebuilt
    // for another style or mode.
    if (choice.styleId == state().styleId && themeModeFromText(choice.modeText) == state().mode) return;
    publish(bundleOf(choice));
}
