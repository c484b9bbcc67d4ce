/*
 * Makes changed copies of the receipt design and writes it as JSON. copyWith starts from the whole
 * current design and overlays the given values, so a field that Changes lacks is carried over
 * unless it is set outright; toJson writes every field, with the on/off options as JSON booleans.
 */
#include "domain/models/billing_preview_model.h"

#include "domain/models/copy_changes.h"
#include "domain/models/json_values.h"

#include <nlohmann/json.hpp>

BillingPreviewModel BillingPreviewModel::copyWith(const Changes& changes) const {
    BillingPreviewModel copy = *this;
    takeIfGiven(copy.address, changes.address);
    takeIfGiven(copy.alignment, changes.alignment);
    takeIfGiven(copy.businessName, changes.businessName);
    takeIfGiven(copy.footerMessage, changes.footerMessage);
    takeIfGiven(copy.phone, changes.phone);
    takeIfGiven(copy.showColumnHeaders, changes.showColumnHeaders);
    takeIfGiven(copy.showDiscount, changes.showDiscount);
    takeIfGiven(copy.showQuantity, changes.showQuantity);
    takeIfGiven(copy.showSubtotal, changes.showSubtotal);
    takeIfGiven(copy.showUnitPrice, changes.showUnitPrice);
    // Set outright rather than copied, so a design that held false here comes out true.
    copy.showCustomer = true;
    copy.showUser = true;
    return copy;
}

nlohmann::ordered_json BillingPreviewModel::toJson() const {
    // Each pair becomes a key of one object, and ordered_json keeps the keys in this order instead
    // of sorting them.
    return {
        {"autoPrint", autoPrint},
        {"paperSize", jsonText(paperSize)},
        {"printerName", jsonText(printerName)},
        {"businessName", jsonText(businessName)},
        {"phone", jsonText(phone)},
        {"address", jsonText(address)},
        {"alignment", jsonText(alignment)},
        {"showColumnHeaders", showColumnHeaders},
        {"showQuantity", showQuantity},
        {"showUnitPrice", showUnitPrice},
        {"showSubtotal", showSubtotal},
        {"showIva", showIva},
        {"showDiscount", showDiscount},
        {"showCustomer", showCustomer},
        {"showUser", showUser},
        {"footerMessage", jsonText(footerMessage)},
    };
}
