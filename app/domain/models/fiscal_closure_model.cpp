/*
 * Makes copies of a closure with new cash or card totals and writes a closure as JSON.
 */
#include "domain/models/fiscal_closure_model.h"

#include "domain/models/copy_changes.h"
#include "domain/models/json_values.h"

#include <nlohmann/json.hpp>

FiscalClosureModel FiscalClosureModel::copyWith(std::optional<double> newTotalCash,
                                                std::optional<double> newTotalCard) const {
    FiscalClosureModel copy = *this;
    // A given 0 replaces the total as well; only an absent value keeps the old one.
    takeIfGiven(copy.totalCash, newTotalCash);
    takeIfGiven(copy.totalCard, newTotalCard);
    return copy;
}

nlohmann::ordered_json FiscalClosureModel::toJson() const {
    // The status goes out as its stored text, "open" or "closed", not as the enum's number.
    return {
        {"id", id},
        {"start_date_time", jsonIsoDateTime(startDateTime)},
        {"end_date_time", jsonIsoDateTime(endDateTime)},
        {"opening_amount", openingAmount},
        {"total_cash", totalCash},
        {"total_card", totalCard},
        {"status", jsonText(closureStatusText(status))},
        {"balance_status", jsonText(balanceStatus)},
        {"observations", jsonText(observations)},
    };
}
