#pragma once
// The settings' repositories of the run: the general settings, the
// invoice-printing settings, the receipt design and the closing report
// settings.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/settings/billing_preview_repository.h"
#include "infrastructure/domain/repositories/settings/billing_settings_repository.h"
#include "infrastructure/domain/repositories/settings/closing_settings_repository.h"
#include "infrastructure/domain/repositories/settings/general_settings_repository.h"

extern const Provider<GeneralSettingsRepository> generalSettingsRepositoryProvider;
extern const Provider<BillingSettingsRepository> billingSettingsRepositoryProvider;
extern const Provider<BillingPreviewRepository> billingPreviewRepositoryProvider;
extern const Provider<ClosingSettingsRepository> closingSettingsRepositoryProvider;
