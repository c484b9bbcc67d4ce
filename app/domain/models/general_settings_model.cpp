/*
 * Makes an edited copy of the settings: the object is copied whole, then each changeable field is
 * overwritten where the change set carries a value. Three optional fields also look at a clear
 * switch, because an empty value already means keep and so can't mean remove. The source object
 * stays as it was.
 */
#include "domain/models/general_settings_model.h"

namespace {
// An optional field is assigned the inner value, not the optional itself, so an empty `given`
// can't wipe what the field holds.
template <class T, class U>
void take(T& field, const std::optional<U>& given) {
    if (given) field = *given;
}
}  // namespace

GeneralSettingsModel GeneralSettingsModel::copyWith(const Changes& c) const {
    // The copy brings `id` along. A new field needs its own line below, or a value given for it is
    // silently ignored.
    GeneralSettingsModel m = *this;
    take(m.accumulatedInvoiceEnabled, c.accumulatedInvoiceEnabled);
    take(m.blockClosingExit, c.blockClosingExit);
    take(m.blockSaleWhenOutOfStock, c.blockSaleWhenOutOfStock);
    take(m.businessEmail, c.businessEmail);
    take(m.businessName, c.businessName);
    take(m.clientId, c.clientId);
    take(m.cloudBusinessId, c.cloudBusinessId);
    take(m.cloudSyncEnabled, c.cloudSyncEnabled);
    take(m.currencyCode, c.currencyCode);
    take(m.enableInventory, c.enableInventory);
    take(m.enableShifts, c.enableShifts);
    take(m.hideCashInClosing, c.hideCashInClosing);
    take(m.hideCashInMovements, c.hideCashInMovements);
    take(m.hideClosingIndicator, c.hideClosingIndicator);
    take(m.hideCurrentBoxData, c.hideCurrentBoxData);
    take(m.inventoryPaperSize, c.inventoryPaperSize);
    take(m.isClosingInProcess, c.isClosingInProcess);
    take(m.isFirstSetupCompleted, c.isFirstSetupCompleted);
    take(m.keyboardFloatingFieldsEnabled, c.keyboardFloatingFieldsEnabled);
    take(m.onboardingTourStatus, c.onboardingTourStatus);
    take(m.onboardingTourStep, c.onboardingTourStep);
    take(m.personalExpenseEnabled, c.personalExpenseEnabled);
    take(m.showCurrentSaleData, c.showCurrentSaleData);
    take(m.themeMode, c.themeMode);
    take(m.themeStyleId, c.themeStyleId);
    // With 5 stored and 8 given, the switch on leaves no threshold and the switch off gives 8;
    // with neither, 5 stays.
    if (c.clearLowStockAlertThreshold)
        m.lowStockAlertThreshold.reset();
    else
        take(m.lowStockAlertThreshold, c.lowStockAlertThreshold);
    if (c.clearInventoryPrinterName)
        m.inventoryPrinterName.reset();
    else
        take(m.inventoryPrinterName, c.inventoryPrinterName);
    if (c.clearInventoryPrinterMacAddress)
        m.inventoryPrinterMacAddress.reset();
    else
        take(m.inventoryPrinterMacAddress, c.inventoryPrinterMacAddress);
    return m;
}
