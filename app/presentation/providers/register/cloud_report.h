#pragma once
// The register's reports to the cloud: started, never waited for, and never
// able to break the operation that started them.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>
#include <optional>

class CloudSyncService;

// The business id to report under, or none when the general settings have
// cloud sync off, no usable id, or are not loaded.
std::optional<QString> cloudBusinessIdToReport(AppContext& context);

// Starts the call on the service; a failure is logged under `what`.
void startCloudReport(AppContext& context, const QString& what,
                      const std::function<QCoro::Task<void>(CloudSyncService&)>& call);
