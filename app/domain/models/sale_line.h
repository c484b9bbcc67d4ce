#pragma once
// One line of a sale with its product's name, as receipts print it and the
// cloud upload sends it.

#include <QString>
#include <nlohmann/json_fwd.hpp>

struct SaleLine {
    QString name;  // "Desconocido" when the product row is gone
    qint64 quantity = 0;
    double price = 0.0;
    double total = 0.0;

    // The keys "name", "quantity", "price", "total", in that order.
    nlohmann::ordered_json toJson() const;
};
