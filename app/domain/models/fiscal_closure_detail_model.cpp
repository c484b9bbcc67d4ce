/*
 * Writes one counted payment method as JSON with camel-case keys; the difference goes out as held,
 * not worked out again from the two amounts.
 */
#include "domain/models/fiscal_closure_detail_model.h"

#include "domain/models/json_values.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json FiscalClosureDetailModel::toJson() const {
    return {
        {"id", id},
        {"closureId", closureId},
        {"paymentMethod", jsonText(paymentMethod)},
        {"expectedAmount", expectedAmount},
        {"countedAmount", countedAmount},
        {"difference", difference},
        {"note", jsonText(note)},
        {"createdAt", jsonIsoDateTime(createdAt)},
    };
}
