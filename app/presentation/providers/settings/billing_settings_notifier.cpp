/*
 * Gives the shared settings-record logic the invoice-printing repository's load and save methods,
 * and starts the first load during construction.
 */
#include "presentation/providers/settings/billing_settings_notifier.h"

BillingSettingsNotifier::BillingSettingsNotifier(BillingSettingsRepository& repository, LogFunction log)
    : SettingsRecordNotifier(repository, &BillingSettingsRepository::loadSettings,
                             &BillingSettingsRepository::saveSettings,
                             QStringLiteral("configuración de impresión de facturas"), std::move(log)) {
    reload();
}
