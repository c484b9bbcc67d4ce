/*
 * Makes changed copies of the printing settings and writes them as JSON. In copyWith a given value
 * wins, even false or an empty text, and the original is untouched.
 */
#include "domain/models/billing_settings_model.h"

#include "domain/models/copy_changes.h"
#include "domain/models/json_values.h"

#include <nlohmann/json.hpp>

BillingSettingsModel BillingSettingsModel::copyWith(const Changes& changes) const {
    BillingSettingsModel copy = *this;
    takeIfGiven(copy.autoPrint, changes.autoPrint);
    takeIfGiven(copy.enableCreditSales, changes.enableCreditSales);
    takeIfGiven(copy.paperSize, changes.paperSize);
    // This field is optional itself: a given address replaces it, but leaving it out of the
    // changes cannot clear it.
    takeIfGiven(copy.printerMacAddress, changes.printerMacAddress);
    takeIfGiven(copy.printerName, changes.printerName);
    takeIfGiven(copy.showQuantityDialog, changes.showQuantityDialog);
    return copy;
}

nlohmann::ordered_json BillingSettingsModel::toJson() const {
    return {
        {"autoPrint", autoPrint ? 1 : 0},
        {"paperSize", jsonText(paperSize)},
        {"printerName", jsonText(printerName)},
        {"printerMacAddress", jsonText(printerMacAddress)},
        {"templateJson", jsonText(templateJson)},
        {"showQuantityDialog", showQuantityDialog ? 1 : 0},
        {"enableCreditSales", enableCreditSales ? 1 : 0},
    };
}
