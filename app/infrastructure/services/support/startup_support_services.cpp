/*
 * Passes each call to the version or update service, held by reference, so both must outlive this
 * object and its running tasks.
 */
#include "infrastructure/services/support/startup_support_services.h"

#include "infrastructure/services/support/app_update_service.h"
#include "infrastructure/services/support/app_version_service.h"

QCoro::Task<AppVersionInfo> StartupSupport::currentVersion() { co_return co_await _versions.current(); }

// By value, so the coroutine owns the text while suspended.
QCoro::Task<void> StartupSupport::reportVersion(QString clientId) {
    co_await _versions.reportToServer(std::move(clientId));
}

QCoro::Task<std::optional<AvailableUpdate>> StartupSupport::findUpdate() { co_return co_await _updates.find(); }
