/*
 * Stores a sub-product split as one JSON object of name to quantity and reads it back in the same
 * order, which ordered_json keeps.
 */
#include "domain/production/sub_product_breakdown.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

using nlohmann::ordered_json;

QString subProductBreakdownJson(const SubProductBreakdown& breakdown) {
    ordered_json object = ordered_json::object();
    // A repeated name keeps its first position and takes the last quantity.
    for (const auto& [name, quantity] : breakdown) object[name.toStdString()] = quantity;
    return QString::fromStdString(object.dump());
}

SubProductBreakdown parseSubProductBreakdown(const QString& json) {
    const ordered_json object = ordered_json::parse(json.toStdString(), nullptr, false);
    // Malformed JSON is caught here too: without exceptions the parser returns a discarded value,
    // which is no object.
    if (!object.is_object()) throw std::runtime_error("El desglose de sub-productos guardado no es un objeto JSON.");
    SubProductBreakdown breakdown;
    for (const auto& [name, quantity] : object.items()) {
        if (!quantity.is_number())
            throw std::runtime_error("El desglose de sub-productos guardado tiene una cantidad que no es un número.");
        breakdown.emplace_back(QString::fromStdString(name), quantity.get<double>());
    }
    return breakdown;
}
