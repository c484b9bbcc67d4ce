#include "presentation/providers/settings/billing_preview_notifier.h"

BillingPreviewNotifier::BillingPreviewNotifier(BillingPreviewRepository& repository, LogFunction log)
    : SettingsRecordNotifier(repository, &BillingPreviewRepository::load, &BillingPreviewRepository::save,
                             QStringLiteral("configuración del diseño de factura"), std::move(log)) {
    reload();
}
