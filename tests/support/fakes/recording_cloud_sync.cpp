/*
 * Writes down a closure report with the number of its top-level entries instead of its contents; a
 * missing business id shows as "-".
 */
#include "support/fakes/recording_cloud_sync.h"

#include <nlohmann/json.hpp>

QCoro::Task<void> RecordingCloudSync::syncClosureReport(std::optional<QString> businessId, qint64 closureId,
                                                        Json report) {
    calls << QStringLiteral("report %1 #%2 keys=%3")
                 .arg(businessId.value_or(QStringLiteral("-")))
                 .arg(closureId)
                 .arg(report.size());
    co_return;
}
