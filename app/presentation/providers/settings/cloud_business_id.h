#pragma once
// The business id the cloud uploads go under, made when the shop first needs
// it: at its first sale or first register opening with the cloud on.

#include "core/providers/app_context.h"
#include "domain/models/general_settings_model.h"

#include <QString>
#include <optional>

// The stored id; with the cloud on and none usable stored yet, a new one made
// from the business name and stored. None with the cloud off.
std::optional<QString> ensureCloudBusinessId(AppContext& providers, const GeneralSettingsModel& settings);
