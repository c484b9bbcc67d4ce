#pragma once
// The settings' data access objects of the run, over the database object.
// Only the repositories read them; the layers above go through the
// repositories.

#include "core/providers/app_context.h"
#include "infrastructure/database/daos/billing_preview_dao.h"
#include "infrastructure/database/daos/billing_settings_dao.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/daos/general_settings_dao.h"

extern const Provider<GeneralSettingsDao> generalSettingsDaoProvider;
extern const Provider<BillingSettingsDao> billingSettingsDaoProvider;
extern const Provider<BillingPreviewDao> billingPreviewDaoProvider;
extern const Provider<ClosingSettingsDao> closingSettingsDaoProvider;
