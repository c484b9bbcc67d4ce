#pragma once
// What the settings hub and its pages (general, appearance, mobile app,
// invoicing, register, inventory) and their printer cards reach of the
// container, each made when a page first reads it.

#include "core/providers/provider_handle.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class AnyActiveShiftNotifier;
class AuthNotifier;
class BillingSettingsNotifier;
class Clock;
class ClosingSettingsNotifier;
class FiscalClosureNotifier;
class GeneralSettingsNotifier;
class PaymentMethodNotifier;
class PrintDesignStore;
class SafeSharedPreferences;
class SunmiPrinterService;
class SupportChatController;
class Timers;
class VersionInfoNotifier;
class QWidget;
namespace platform {
class BleScanner;
class Printing;
class SystemAppearance;
}  // namespace platform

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
    ProviderHandle<Clock> clock;
    ProviderHandle<Timers> timers;
    ProviderHandle<SunmiPrinterService> sunmiPrinterService;
    // The invoice's and the cash report's print designs.
    ProviderHandle<PrintDesignStore> billingDesignStore;
    ProviderHandle<PrintDesignStore> closingDesignStore;
    // The desktop's light or dark appearance the host brings, or none.
    std::function<std::shared_ptr<platform::SystemAppearance>()> systemAppearance;
    // The host's printing and Bluetooth scanning, or none.
    std::function<std::shared_ptr<platform::Printing>()> printing;
    std::function<std::shared_ptr<platform::BleScanner>()> bleScanner;
    // The printing services of the run.
    std::function<PrintOutputs()> printOutputs;
    // Whether the built-in printer is there and answers.
    std::function<QCoro::Task<bool>()> readyDevicePrinter;
    // Prints a table report on the inventory printer.
    std::function<QCoro::Task<void>(QStringList headers, const QWidget* context, QList<QStringList> rows,
                                    QString subtitle, QString title)>
        printReport;
    // The design editor of "billing" or "closing" over the window.
    std::function<void(QWidget* from, QString kind)> openPrintDesign;
};

SettingsPagesDeps settingsPagesDeps(AppContext& context);
