#pragma once
// Changes to the general settings row. Each change reads the stored row,
// replaces its one field and writes the whole row back, inside one
// transaction, so that no change carries another's old values; each answers
// the record as stored.

#include "domain/models/general_settings_model.h"

#include <functional>
#include <optional>

class AppDatabase;
class GeneralSettingsDao;

class GeneralSettingsRepository {
public:
    // Marks every sale not yet sent as sent (when the mobile link is switched on).
    using MarkPendingInvoicesSynced = std::function<void()>;

    GeneralSettingsRepository(AppDatabase& database, GeneralSettingsDao& dao, MarkPendingInvoicesSynced markPending);

    void ensureInitialized();
    GeneralSettingsModel getSettings();
    void updateSettings(const GeneralSettingsModel& settings);

    // The stored record with `change` applied, written whole.
    GeneralSettingsModel update(const std::function<void(GeneralSettingsModel&)>& change);

    GeneralSettingsModel updateBusinessName(const std::optional<QString>& value);
    GeneralSettingsModel updateBusinessEmail(const std::optional<QString>& value);
    GeneralSettingsModel updateBlockClosingExit(bool value);
    GeneralSettingsModel updateShowCurrentSaleData(bool value);
    GeneralSettingsModel updateHideCurrentBoxData(bool value);
    GeneralSettingsModel updateHideCashInMovements(bool value);
    GeneralSettingsModel updateHideCashInClosing(bool value);
    GeneralSettingsModel updateHideClosingIndicator(bool value);
    GeneralSettingsModel updatePersonalExpenseEnabled(bool value);
    GeneralSettingsModel updateAccumulatedInvoiceEnabled(bool value);
    GeneralSettingsModel updateEnableShifts(bool value);
    GeneralSettingsModel updateEnableInventory(bool value);
    GeneralSettingsModel updateLowStockAlertThreshold(std::optional<qint64> value);
    GeneralSettingsModel updateBlockSaleWhenOutOfStock(bool value);
    GeneralSettingsModel updateInventoryPrinterName(const std::optional<QString>& value);
    GeneralSettingsModel updateInventoryPrinterMacAddress(const std::optional<QString>& value);
    GeneralSettingsModel updateInventoryPaperSize(const QString& value);
    GeneralSettingsModel updateCloudBusinessId(const QString& value);
    // Switching the link on from off also marks the pending sales as sent, in
    // the same transaction; switching it on again marks nothing.
    GeneralSettingsModel updateCloudSyncEnabled(bool value);
    GeneralSettingsModel updateCurrencyCode(const QString& value);
    GeneralSettingsModel updateThemeMode(const QString& value);
    GeneralSettingsModel updateThemeStyleId(const QString& value);
    GeneralSettingsModel updateKeyboardFloatingFieldsEnabled(bool value);
    GeneralSettingsModel updateClientId(const QString& value);
    // Writes the one column only, then answers the stored record.
    GeneralSettingsModel setClosingProcessStatus(bool inProcess);

private:
    AppDatabase& _database;
    GeneralSettingsDao& _dao;
    MarkPendingInvoicesSynced _markPending;
};
