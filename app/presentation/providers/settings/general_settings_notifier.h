#pragma once
// The one observable copy of the general settings for the running program.
// Screens read it here and change it only through these setters; each setter
// answers whether the change was stored.

#include "infrastructure/domain/repositories/settings/general_settings_repository.h"
#include "presentation/providers/settings/settings_record_notifier.h"

class GeneralSettingsNotifier final : public SettingsRecordNotifier<GeneralSettingsModel> {
public:
    // Loads the record at once.
    explicit GeneralSettingsNotifier(GeneralSettingsRepository& repository, LogFunction log = LogSink::current());

    Result<void> updateBusinessName(const std::optional<QString>& value);
    Result<void> updateBusinessEmail(const std::optional<QString>& value);
    Result<void> updateBlockClosingExit(bool value);
    Result<void> updateShowCurrentSaleData(bool value);
    Result<void> updateHideCurrentBoxData(bool value);
    Result<void> updateHideCashInMovements(bool value);
    Result<void> updateHideCashInClosing(bool value);
    Result<void> updateHideClosingIndicator(bool value);
    Result<void> updatePersonalExpenseEnabled(bool value);
    Result<void> updateAccumulatedInvoiceEnabled(bool value);
    Result<void> updateEnableShifts(bool value);
    Result<void> updateEnableInventory(bool value);
    Result<void> updateLowStockAlertThreshold(std::optional<qint64> value);
    Result<void> updateBlockSaleWhenOutOfStock(bool value);
    Result<void> updateInventoryPrinterName(const std::optional<QString>& value);
    Result<void> updateInventoryPrinterMacAddress(const std::optional<QString>& value);
    Result<void> updateInventoryPaperSize(const QString& value);
    Result<void> updateCloudBusinessId(const QString& value);
    Result<void> updateCloudSyncEnabled(bool value);
    Result<void> updateCurrencyCode(const QString& value);
    Result<void> updateThemeMode(const QString& value);
    Result<void> updateThemeStyleId(const QString& value);
    Result<void> updateKeyboardFloatingFieldsEnabled(bool value);
    Result<void> updateClientId(const QString& value);
    Result<void> setClosingProcessStatus(bool inProcess);
    // The tour's step, and its status when given.
    Result<void> updateOnboardingTour(qint64 step, std::optional<qint64> status = std::nullopt);
    Result<void> markSetupCompleted();
    // Writes the whole record as given.
    Result<void> updateSettings(const GeneralSettingsModel& settings);

private:
    GeneralSettingsRepository& _repository;
};
