/*
 * Runs cloud calls in the background and turns their failures into log lines. The business id
 * comes from the general settings already loaded; with it the caller starts a call, which is
 * wrapped in a coroutine that nobody awaits.
 */
#include "presentation/providers/register/cloud_report.h"

#include "core/log_sink.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"

namespace {
// Both parameters are taken by value, because the coroutine can still be suspended after the
// caller has returned.
QCoro::Task<void> guarded(QCoro::Task<void> task, QString what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ [Nube] Falló el envío: ") + what, error);
    } catch (...) {
        LogSink::log(QStringLiteral("⚠️ [Nube] Falló el envío: ") + what);
    }
}
}  // namespace

std::optional<QString> cloudBusinessIdToReport(AppContext& context) {
    const GeneralSettingsModel* settings = loadedRecord(context.read(generalSettingsProvider));
    if (!settings) return std::nullopt;
    return CloudSyncService::enabledBusinessId(settings->cloudBusinessId, settings->cloudSyncEnabled);
}

void startCloudReport(AppContext& context, const QString& what,
                      const std::function<QCoro::Task<void>(CloudSyncService&)>& call) {
    try {
        guarded(call(context.read(cloudSyncServiceProvider)), what);
    } catch (const std::exception& error) {
        // Reached when the call throws before it yields a task; failures inside the task are
        // logged by guarded.
        LogSink::log(QStringLiteral("⚠️ [Nube] No se pudo iniciar el envío: ") + what, error);
    }
}
