/*
 * Sends changes of the general settings to the repository by two paths. The setters for single
 * options, the tour and the setup flag hand `_commit` a lambda that calls the repository, while
 * `updateSettings` passes a whole record to `save`. Loading goes through the function given to the
 * base class.
 */
#include "presentation/providers/settings/general_settings_notifier.h"

// The lambdas capture the parameter because `_repository` is not bound yet while the base is
// built. They refer to the repository object itself, which must outlive this notifier.
GeneralSettingsNotifier::GeneralSettingsNotifier(GeneralSettingsRepository& repository, LogFunction log)
    : SettingsRecordNotifier(
          [&repository] {
              // Runs before each read, so `getSettings` finds whatever this call sets up.
              repository.ensureInitialized();
              return repository.getSettings();
          },
          [&repository](const GeneralSettingsModel& settings) { repository.updateSettings(settings); },
          QStringLiteral("configuración general"), std::move(log)),
      _repository(repository) {
    reload();
}

// `name` is used for both methods, so the repository's setter must be called the same as this one,
// and `Type` must match the header's declaration. `NOTIFIER_SETTER(updateEnableShifts, bool)`
// defines `updateEnableShifts(bool value)`, which commits `_repository.updateEnableShifts(value)`.
#define NOTIFIER_SETTER(name, Type)                              \
    Result<void> GeneralSettingsNotifier::name(Type value) {     \
        return _commit([&] { return _repository.name(value); }); \
    }

NOTIFIER_SETTER(updateBusinessName, const std::optional<QString>&)
NOTIFIER_SETTER(updateBusinessEmail, const std::optional<QString>&)
NOTIFIER_SETTER(updateBlockClosingExit, bool)
NOTIFIER_SETTER(updateShowCurrentSaleData, bool)
NOTIFIER_SETTER(updateHideCurrentBoxData, bool)
NOTIFIER_SETTER(updateHideCashInMovements, bool)
NOTIFIER_SETTER(updateHideCashInClosing, bool)
NOTIFIER_SETTER(updateHideClosingIndicator, bool)
NOTIFIER_SETTER(updatePersonalExpenseEnabled, bool)
NOTIFIER_SETTER(updateAccumulatedInvoiceEnabled, bool)
NOTIFIER_SETTER(updateEnableShifts, bool)
NOTIFIER_SETTER(updateEnableInventory, bool)
NOTIFIER_SETTER(updateLowStockAlertThreshold, std::optional<qint64>)
NOTIFIER_SETTER(updateBlockSaleWhenOutOfStock, bool)
NOTIFIER_SETTER(updateInventoryPrinterName, const std::optional<QString>&)
NOTIFIER_SETTER(updateInventoryPrinterMacAddress, const std::optional<QString>&)
NOTIFIER_SETTER(updateInventoryPaperSize, const QString&)
NOTIFIER_SETTER(updateCloudBusinessId, const QString&)
NOTIFIER_SETTER(updateCloudSyncEnabled, bool)
NOTIFIER_SETTER(updateCurrencyCode, const QString&)
NOTIFIER_SETTER(updateThemeMode, const QString&)
NOTIFIER_SETTER(updateThemeStyleId, const QString&)
NOTIFIER_SETTER(updateKeyboardFloatingFieldsEnabled, bool)
NOTIFIER_SETTER(updateClientId, const QString&)
NOTIFIER_SETTER(setClosingProcessStatus, bool)

#undef NOTIFIER_SETTER

Result<void> GeneralSettingsNotifier::updateOnboardingTour(qint64 step, std::optional<qint64> status) {
    // Both fields change within one `update` call. `updateOnboardingTour(3)` sets the step to 3
    // and leaves the status alone; `updateOnboardingTour(3, 1)` sets both.
    return _commit([&] {
        return _repository.update([&](GeneralSettingsModel& settings) {
            settings.onboardingTourStep = step;
            if (status) settings.onboardingTourStatus = *status;
        });
    });
}

Result<void> GeneralSettingsNotifier::markSetupCompleted() {
    return _commit([&] {
        return _repository.update([](GeneralSettingsModel& settings) { settings.isFirstSetupCompleted = true; });
    });
}

// Start from the newest published record: a stale copy would write old values over options changed
// since.
Result<void> GeneralSettingsNotifier::updateSettings(const GeneralSettingsModel& settings) { return save(settings); }
