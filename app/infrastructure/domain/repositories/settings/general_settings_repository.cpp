/*
 * Reads and changes the general settings record. The single-field setters go through update, which
 * reads, changes and writes the record in one transaction; the closing-process flag has its own
 * narrower write. Switching cloud sync on also runs the callback given at construction, within
 * that transaction.
 */
#include "infrastructure/domain/repositories/settings/general_settings_repository.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/general_settings_dao.h"

// markPending must write through this same database, or a rollback in update would not cover it.
// An empty function would throw std::bad_function_call when sync is switched on.
GeneralSettingsRepository::GeneralSettingsRepository(AppDatabase& database, GeneralSettingsDao& dao,
                                                     MarkPendingInvoicesSynced markPending)
    : _database(database), _dao(dao), _markPending(std::move(markPending)) {}

void GeneralSettingsRepository::ensureInitialized() { _dao.ensureInitialized(); }

GeneralSettingsModel GeneralSettingsRepository::getSettings() { return _dao.getSettings(); }

// Writes the record as given without reading first, so a caller holding an older copy puts its old
// values back; update avoids that.
void GeneralSettingsRepository::updateSettings(const GeneralSettingsModel& settings) { _dao.updateSettings(settings); }

// If `change` throws, nothing is written. The answer is the copy that was just written, not a
// second read.
GeneralSettingsModel GeneralSettingsRepository::update(const std::function<void(GeneralSettingsModel&)>& change) {
    return _database.connection().transaction([&] {
        GeneralSettingsModel settings = _dao.getSettings();
        change(settings);
        _dao.updateSettings(settings);
        return settings;
    });
}

// Each use defines one setter: updateEnableShifts(true) calls update with a change that sets
// enableShifts to true. `Type` must match the declared parameter exactly, or the definition fits
// no declaration. Capturing by reference works because update runs the change before it returns.
#define SETTINGS_SETTER(name, Type, field)                                              \
    GeneralSettingsModel GeneralSettingsRepository::name(Type value) {                  \
        return update([&](GeneralSettingsModel& settings) { settings.field = value; }); \
    }

SETTINGS_SETTER(updateBusinessName, const std::optional<QString>&, businessName)
SETTINGS_SETTER(updateBusinessEmail, const std::optional<QString>&, businessEmail)
SETTINGS_SETTER(updateBlockClosingExit, bool, blockClosingExit)
SETTINGS_SETTER(updateShowCurrentSaleData, bool, showCurrentSaleData)
SETTINGS_SETTER(updateHideCurrentBoxData, bool, hideCurrentBoxData)
SETTINGS_SETTER(updateHideCashInMovements, bool, hideCashInMovements)
SETTINGS_SETTER(updateHideCashInClosing, bool, hideCashInClosing)
SETTINGS_SETTER(updateHideClosingIndicator, bool, hideClosingIndicator)
SETTINGS_SETTER(updatePersonalExpenseEnabled, bool, personalExpenseEnabled)
SETTINGS_SETTER(updateAccumulatedInvoiceEnabled, bool, accumulatedInvoiceEnabled)
SETTINGS_SETTER(updateEnableShifts, bool, enableShifts)
SETTINGS_SETTER(updateEnableInventory, bool, enableInventory)
SETTINGS_SETTER(updateLowStockAlertThreshold, std::optional<qint64>, lowStockAlertThreshold)
SETTINGS_SETTER(updateBlockSaleWhenOutOfStock, bool, blockSaleWhenOutOfStock)
SETTINGS_SETTER(updateInventoryPrinterName, const std::optional<QString>&, inventoryPrinterName)
SETTINGS_SETTER(updateInventoryPrinterMacAddress, const std::optional<QString>&, inventoryPrinterMacAddress)
SETTINGS_SETTER(updateInventoryPaperSize, const QString&, inventoryPaperSize)
SETTINGS_SETTER(updateCloudBusinessId, const QString&, cloudBusinessId)
SETTINGS_SETTER(updateCurrencyCode, const QString&, currencyCode)
SETTINGS_SETTER(updateThemeMode, const QString&, themeMode)
SETTINGS_SETTER(updateThemeStyleId, const QString&, themeStyleId)
SETTINGS_SETTER(updateKeyboardFloatingFieldsEnabled, bool, keyboardFloatingFieldsEnabled)
SETTINGS_SETTER(updateClientId, const QString&, clientId)

#undef SETTINGS_SETTER

GeneralSettingsModel GeneralSettingsRepository::updateCloudSyncEnabled(bool value) {
    return update([&](GeneralSettingsModel& settings) {
        // Compared before the field is overwritten, since afterwards the old state is gone. Stored
        // false with value true marks the pending sales; true over true, or any false, does not.
        const bool switchedOn = value && !settings.cloudSyncEnabled;
        settings.cloudSyncEnabled = value;
        // Sales made while the link was off are not sent afterwards.
        if (switchedOn) _markPending();
    });
}

GeneralSettingsModel GeneralSettingsRepository::setClosingProcessStatus(bool inProcess) {
    // Skips update because one column is written on its own; reading back in the same transaction
    // makes the answer include it.
    return _database.connection().transaction([&] {
        _dao.setClosingProcessStatus(inProcess);
        return _dao.getSettings();
    });
}
