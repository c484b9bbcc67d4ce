#pragma once
// What the settings hub and its pages (general, appearance, mobile app,
// invoicing, register, inventory) reach of the container, each made when a
// page first reads it.

#include "core/providers/provider_handle.h"
#include "core/result.h"

#include <QString>
#include <functional>
#include <memory>

class AnyActiveShiftNotifier;
class AuthNotifier;
class BillingPrinterSection;
class BillingSettingsNotifier;
class CashPrinterSection;
class ClosingSettingsNotifier;
class FiscalClosureNotifier;
class GeneralSettingsNotifier;
class InventoryPrinterSection;
class PaymentMethodNotifier;
class SafeSharedPreferences;
class SupportChatController;
class VersionInfoNotifier;
class QWidget;
struct BillingSettingsModel;
struct ClosingPreviewModel;
namespace platform {
class SystemAppearance;
}

struct SettingsPagesDeps {
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<SafeSharedPreferences> safeSharedPreferences;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<SupportChatController> supportChat;
    ProviderHandle<VersionInfoNotifier> appVersionInfo;
    ProviderHandle<BillingSettingsNotifier> billingSettings;
    ProviderHandle<ClosingSettingsNotifier> closingSettings;
    ProviderHandle<PaymentMethodNotifier> paymentMethods;
    ProviderHandle<FiscalClosureNotifier> fiscalClosure;
    ProviderHandle<AnyActiveShiftNotifier> anyActiveShift;
    // The desktop's light or dark appearance the host brings, or none.
    std::function<std::shared_ptr<platform::SystemAppearance>()> systemAppearance;

    // The printer cards of the invoicing, register and inventory pages; each
    // hands a changed record to `onChanged` and shows what it stored.
    using BillingStore = std::function<Result<void>(const BillingSettingsModel&)>;
    using ClosingStore = std::function<Result<void>(const ClosingPreviewModel&)>;
    std::function<BillingPrinterSection*(const BillingSettingsModel& settings, BillingStore onChanged)>
        billingPrinterSection;
    std::function<CashPrinterSection*(const ClosingPreviewModel& settings, ClosingStore onChanged)> cashPrinterSection;
    std::function<InventoryPrinterSection*()> inventoryPrinterSection;
    // The design editor of "billing" or "closing" over the window.
    std::function<void(QWidget* from, QString kind)> openPrintDesign;
};

SettingsPagesDeps settingsPagesDeps(AppContext& context);
