/*
 * Holds the naming rules for closure keys and payment fields, the test for a usable business id,
 * and the provider that builds the document-store service with the app's timers and clock.
 */
#include "infrastructure/services/cloud/cloud_sync_service.h"

#include "core/providers/time_providers.h"
#include "infrastructure/services/cloud/cloud_docs_sync_service.h"

std::optional<QString> CloudSyncService::enabledBusinessId(const std::optional<QString>& businessId,
                                                           bool cloudSyncEnabled) {
    if (!cloudSyncEnabled || !businessId || businessId->size() < 3) return std::nullopt;
    return businessId;
}

QString CloudSyncService::saleClosureKey(const QString& closureId) {
    if (closureId.isEmpty() || closureId == QStringLiteral("0")) return QStringLiteral("ventas_sin_cierre");
    return QStringLiteral("cierre_") + closureId;
}

// "Tarjeta Credito" becomes "pagos_tarjeta_credito"; two blanks in a row give two underscores, as
// nothing is trimmed or merged.
QString CloudSyncService::paymentField(const QString& method) {
    QString field = method.toLower();
    for (QChar& c : field)
        if (c.isSpace()) c = QLatin1Char('_');
    return QStringLiteral("pagos_") + field;
}

const Provider<CloudSyncService> cloudSyncServiceProvider{
    "cloudSyncServiceProvider", [](AppContext& context) {
        // The setup takes plain pointers, so the timers and the clock must live as long as the
        // service uses them.
        CloudDocsSyncService::Setup setup;
        setup.timers = &context.read(timersProvider);
        setup.clock = &context.read(clockProvider);
        return std::make_shared<CloudDocsSyncService>(std::move(setup));
    }};
