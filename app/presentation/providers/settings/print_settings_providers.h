#pragma once
// The invoice-printing settings, the receipt design and the closing report
// settings, each observable through its notifier, and the system's printers.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/settings/settings_repository_providers.h"
#include "presentation/providers/settings/billing_preview_notifier.h"
#include "presentation/providers/settings/billing_settings_notifier.h"
#include "presentation/providers/settings/closing_settings_notifier.h"

#include <QStringList>

extern const Provider<BillingSettingsNotifier> billingSettingsProvider;
extern const Provider<BillingPreviewNotifier> billingPreviewProvider;
extern const Provider<ClosingSettingsNotifier> closingSettingsProvider;

// The operating system's printer names, asked once on the first read and
// kept for the run (a printer installed meanwhile shows after a restart);
// empty without a printing service. Read it, never change it. "Ninguna" is
// not among them: the printer choices put it in front themselves.
extern const Provider<QStringList> systemPrintersProvider;
