/*
 * Makes changed copies of the closing report's settings and writes them as JSON. copyWith copies
 * the current settings and overlays only the values given in Changes; toJson writes the fields,
 * each show option under its own name. A new option that can be edited therefore needs a line in
 * both methods, besides its field and its entry in Changes.
 */
#include "domain/models/closing_preview_model.h"

#include "domain/models/copy_changes.h"
#include "domain/models/json_values.h"

#include <nlohmann/json.hpp>

ClosingPreviewModel ClosingPreviewModel::copyWith(const Changes& c) const {
    ClosingPreviewModel copy = *this;
    // What counts is whether a value is given, not what it is: autoPrint given as false turns the
    // flag off, while an absent one keeps a stored true.
    takeIfGiven(copy.autoPrint, c.autoPrint);
    takeIfGiven(copy.paperSize, c.paperSize);
    takeIfGiven(copy.printerName, c.printerName);
    // Both sides are optional here, which selects the takeIfGiven overload that assigns the
    // optional whole.
    takeIfGiven(copy.printerMacAddress, c.printerMacAddress);
    takeIfGiven(copy.businessName, c.businessName);
    takeIfGiven(copy.address, c.address);
    takeIfGiven(copy.phone, c.phone);
    takeIfGiven(copy.showClosingNumber, c.showClosingNumber);
    takeIfGiven(copy.showOpenCloseTime, c.showOpenCloseTime);
    takeIfGiven(copy.showUsers, c.showUsers);
    takeIfGiven(copy.showTotalSales, c.showTotalSales);
    takeIfGiven(copy.showTotalReported, c.showTotalReported);
    takeIfGiven(copy.showOpeningAmount, c.showOpeningAmount);
    takeIfGiven(copy.showWithdrawals, c.showWithdrawals);
    takeIfGiven(copy.showAdditions, c.showAdditions);
    takeIfGiven(copy.showDifference, c.showDifference);
    takeIfGiven(copy.showMovementsDetail, c.showMovementsDetail);
    takeIfGiven(copy.showPaymentMethodsDetail, c.showPaymentMethodsDetail);
    takeIfGiven(copy.emailClosureReportEnabled, c.emailClosureReportEnabled);
    return copy;
}

nlohmann::ordered_json ClosingPreviewModel::toJson() const {
    // showObservations is written too, although copyWith has no way to change it.
    return {
        {"autoPrint", autoPrint},
        {"paperSize", jsonText(paperSize)},
        {"printerName", jsonText(printerName)},
        {"printerMacAddress", jsonText(printerMacAddress)},
        {"businessName", jsonText(businessName)},
        {"address", jsonText(address)},
        {"phone", jsonText(phone)},
        {"showClosingNumber", showClosingNumber},
        {"showOpenCloseTime", showOpenCloseTime},
        {"showUsers", showUsers},
        {"showTotalSales", showTotalSales},
        {"showTotalReported", showTotalReported},
        {"showOpeningAmount", showOpeningAmount},
        {"showWithdrawals", showWithdrawals},
        {"showAdditions", showAdditions},
        {"showDifference", showDifference},
        {"showMovementsDetail", showMovementsDetail},
        {"showPaymentMethodsDetail", showPaymentMethodsDetail},
        {"showObservations", showObservations},
        {"emailClosureReportEnabled", emailClosureReportEnabled},
    };
}
