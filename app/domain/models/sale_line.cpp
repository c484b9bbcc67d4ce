/*
 * Turns a sale line into ordered JSON, leaving amounts as unrounded numbers.
 */
#include "domain/models/sale_line.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json SaleLine::toJson() const {
    return {{"name", name.toStdString()}, {"quantity", quantity}, {"price", price}, {"total", total}};
}
