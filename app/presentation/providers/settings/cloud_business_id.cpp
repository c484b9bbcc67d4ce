/*
 * Finds the business id for cloud uploads, or makes and stores one, drawing on the closing report
 * settings for the name.
 */
#include "presentation/providers/settings/cloud_business_id.h"

#include "core/providers/time_providers.h"
#include "domain/cloud_business_id.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"

std::optional<QString> ensureCloudBusinessId(AppContext& providers, const GeneralSettingsModel& settings) {
    if (!settings.cloudSyncEnabled) return std::nullopt;
    // The flag can be a plain `true` because the disabled case has already returned.
    std::optional<QString> businessId = CloudSyncService::enabledBusinessId(settings.cloudBusinessId, true);
    if (businessId) return businessId;
    // Null when the closing settings hold no record; the id is then generated without a name.
    const ClosingPreviewModel* closing = providers.read(closingSettingsProvider).state().value();
    const std::optional<QString> name = closing ? std::optional<QString>(closing->businessName) : std::nullopt;
    businessId = CloudBusinessId::generateUniqueCloudId(name, providers.read(randomProvider));
    // A caller with its own copy of the settings must read them again afterwards, since the old
    // copy would lead to generating an id again.
    providers.read(generalSettingsProvider).updateCloudBusinessId(*businessId);
    return businessId;
}
