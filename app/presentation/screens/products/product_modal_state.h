#pragma once
// What the product form holds and how it becomes the product form map:
// "id" (empty for an automatic id), "name", "description", "categoryId",
// "barcode", "cost", "price", "stock", "tax", "isActive", "noTax",
// "isFavorite". Amounts keep up to two decimals; the stock is whole.

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

struct ProductFormInput {
    QString id;
    QString name;
    QString description;
    QString barcode;
    QString cost;
    QString price;
    QString stock;
    QString tax;
    bool automaticId = true;
    bool noTax = true;
    bool isActive = true;
    bool isFavorite = false;
    std::optional<qint64> categoryId;
};

struct ProductFormErrors {
    QString id;
    QString name;
    QString price;
    QString stock;
};

class ProductModalState {
public:
    static constexpr const char* kRequired = "Campo obligatorio";
    static constexpr const char* kInvalidId = "ID inválido";
    static constexpr const char* kIdTaken = "Este id ya existe";

    // The form's fields for a new product, or for the input map `producto`.
    static ProductFormInput opening(const std::optional<QVariantMap>& producto);
    // Sets the id, name and price errors; the map, or nothing when one failed.
    static std::optional<QVariantMap> validateAndBuildProduct(const ProductFormInput& input, ProductFormErrors& errors);
    // A stored amount as the field shows it: up to `decimals` decimals, no
    // trailing zeros; "0" when absent or unreadable.
    static QString normalizeNumber(const QVariant& value, int decimals = 2);
};
