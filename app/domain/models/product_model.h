#pragma once
// A catalogue product with the name of its category.

#include <QString>
#include <optional>

struct ProductModel {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    std::optional<qint64> categoryId;
    // Absent when the product has no category or the category row is gone.
    std::optional<QString> categoryName;
    std::optional<QString> barcode;
    double price = 0.0;
    std::optional<double> cost;
    qint64 stock = 0;
    std::optional<double> tax;
    bool isActive = true;
    bool isFavorite = false;

    // The catalogue puts a newly stored product into its list with its new id.
    ProductModel copyWith(qint64 newId) const {
        ProductModel copy = *this;
        copy.id = newId;
        return copy;
    }
    bool operator==(const ProductModel&) const = default;
};
