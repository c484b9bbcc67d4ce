/*
 * Binds the closing report's repository methods to the shared settings-record logic and loads once
 * before the constructor returns.
 */
#include "presentation/providers/settings/closing_settings_notifier.h"

ClosingSettingsNotifier::ClosingSettingsNotifier(ClosingSettingsRepository& repository, LogFunction log)
    : SettingsRecordNotifier(repository, &ClosingSettingsRepository::loadSettings,
                             &ClosingSettingsRepository::saveSettings,
                             QStringLiteral("configuración del reporte de cierre"), std::move(log)) {
    reload();
}
