#include "infrastructure/services/cloud/cloud_sync_service.h"

std::optional<QString> CloudSyncService::enabledBusinessId(const std::optional<QString>& businessId,
                                                           bool cloudSyncEnabled) {
    if (!cloudSyncEnabled || !businessId || businessId->size() < 3) return std::nullopt;
    return businessId;
}
