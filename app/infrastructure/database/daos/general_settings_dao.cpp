/*
 * Keeps the application's settings in a single table row and converts it to and from the settings
 * model. ensureInitialized has to have created the row before getSettings is called, because
 * reading does not create it. A full save rewrites the row from a model, while the closing flag
 * also has a narrow write of its own. Booleans are held as the integers 0 and 1 in the table, and
 * the two conversion functions have to cover the same fields.
 */
#include "infrastructure/database/daos/general_settings_dao.h"

#include "infrastructure/database/app_database.h"

#include <stdexcept>

namespace {

qint64 flag(bool on) { return on ? 1 : 0; }

// Sets every field, so an insert or update made from it leaves no listed column to a default or an
// earlier value. A setting added to the model needs a line here and one in fromData, or it is lost
// on saving or on loading.
GeneralSettingsTableCompanion companionOf(const GeneralSettingsModel& m) {
    GeneralSettingsTableCompanion c;
    c.id = m.id;
    c.isFirstSetupCompleted = flag(m.isFirstSetupCompleted);
    c.businessEmail = m.businessEmail;
    c.businessName = m.businessName;
    c.blockClosingExit = flag(m.blockClosingExit);
    c.isClosingInProcess = flag(m.isClosingInProcess);
    c.showCurrentSaleData = flag(m.showCurrentSaleData);
    c.hideCurrentBoxData = flag(m.hideCurrentBoxData);
    c.hideCashInMovements = flag(m.hideCashInMovements);
    c.hideCashInClosing = flag(m.hideCashInClosing);
    c.hideClosingIndicator = flag(m.hideClosingIndicator);
    c.personalExpenseEnabled = flag(m.personalExpenseEnabled);
    c.accumulatedInvoiceEnabled = flag(m.accumulatedInvoiceEnabled);
    c.onboardingTourStatus = m.onboardingTourStatus;
    c.onboardingTourStep = m.onboardingTourStep;
    c.enableShifts = flag(m.enableShifts);
    c.enableInventory = flag(m.enableInventory);
    c.lowStockAlertThreshold = m.lowStockAlertThreshold;
    c.blockSaleWhenOutOfStock = flag(m.blockSaleWhenOutOfStock);
    c.inventoryPrinterName = m.inventoryPrinterName;
    c.inventoryPrinterMacAddress = m.inventoryPrinterMacAddress;
    c.inventoryPaperSize = m.inventoryPaperSize;
    c.cloudBusinessId = m.cloudBusinessId;
    c.cloudSyncEnabled = flag(m.cloudSyncEnabled);
    c.clientId = m.clientId;
    c.currencyCode = m.currencyCode;
    c.themeMode = m.themeMode;
    c.themeStyleId = m.themeStyleId;
    c.keyboardFloatingFieldsEnabled = flag(m.keyboardFloatingFieldsEnabled);
    return c;
}

}  // namespace

// Defined beside the table it reads, so that the domain layer includes no table.
GeneralSettingsModel GeneralSettingsModel::fromData(const GeneralSettingsTableData& r) {
    GeneralSettingsModel m;
    m.id = r.id;
    // Here and in the other switches only 1 counts as on. A stored 2 would read as false, and the
    // next full save would write it back as 0.
    m.isFirstSetupCompleted = r.isFirstSetupCompleted == 1;
    m.businessEmail = r.businessEmail;
    m.businessName = r.businessName;
    m.blockClosingExit = r.blockClosingExit == 1;
    m.isClosingInProcess = r.isClosingInProcess == 1;
    m.showCurrentSaleData = r.showCurrentSaleData == 1;
    m.hideCurrentBoxData = r.hideCurrentBoxData == 1;
    m.hideCashInMovements = r.hideCashInMovements == 1;
    m.hideCashInClosing = r.hideCashInClosing == 1;
    m.hideClosingIndicator = r.hideClosingIndicator == 1;
    m.personalExpenseEnabled = r.personalExpenseEnabled == 1;
    m.accumulatedInvoiceEnabled = r.accumulatedInvoiceEnabled == 1;
    m.onboardingTourStatus = r.onboardingTourStatus;
    m.onboardingTourStep = r.onboardingTourStep;
    m.enableShifts = r.enableShifts == 1;
    m.enableInventory = r.enableInventory == 1;
    m.lowStockAlertThreshold = r.lowStockAlertThreshold;
    m.blockSaleWhenOutOfStock = r.blockSaleWhenOutOfStock == 1;
    m.inventoryPrinterName = r.inventoryPrinterName;
    m.inventoryPrinterMacAddress = r.inventoryPrinterMacAddress;
    m.inventoryPaperSize = r.inventoryPaperSize;
    m.cloudBusinessId = r.cloudBusinessId;
    m.cloudSyncEnabled = r.cloudSyncEnabled == 1;
    m.clientId = r.clientId;
    m.currencyCode = r.currencyCode;
    m.themeMode = r.themeMode;
    m.themeStyleId = r.themeStyleId;
    m.keyboardFloatingFieldsEnabled = r.keyboardFloatingFieldsEnabled == 1;
    return m;
}

void GeneralSettingsDao::ensureInitialized() {
    const auto& table = database().generalSettingsTable();
    // Makes repeated calls harmless: an existing row keeps its values.
    if (table.selectSingle(QStringLiteral("WHERE id = ?"), {1})) return;
    // Every column is written; the table's defaults are not relied on.
    table.insert(companionOf(GeneralSettingsModel{}));
}

GeneralSettingsModel GeneralSettingsDao::getSettings() {
    const auto row = database().generalSettingsTable().selectSingle(QStringLiteral("WHERE id = ?"), {1});
    // A missing row is an error rather than a set of defaults, so a caller cannot mistake an
    // uninitialized table for real settings.
    if (!row) throw std::runtime_error("No existen los ajustes generales (fila 1).");
    return GeneralSettingsModel::fromData(*row);
}

void GeneralSettingsDao::updateSettings(const GeneralSettingsModel& settings) {
    // The row is chosen by the model's own id. Because all columns are written, a model read
    // before a setClosingProcessStatus(true) call and saved after it puts the closing flag back to
    // 0.
    database().generalSettingsTable().update(companionOf(settings), QStringLiteral("id = ?"), {settings.id});
}

void GeneralSettingsDao::setClosingProcessStatus(bool inProcess) {
    // Carries this one field only, so settings changed elsewhere are not overwritten by an older
    // copy.
    GeneralSettingsTableCompanion change;
    change.isClosingInProcess = flag(inProcess);
    database().generalSettingsTable().update(change, QStringLiteral("id = ?"), {1});
}
