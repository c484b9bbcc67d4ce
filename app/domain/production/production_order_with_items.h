#pragma once
// A stored production order with its product lines, as the production screens
// show, review and export it. An order awaits its review while `result` is
// absent; each line keeps the coefficient it was planned with.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

struct ProductionOrder {
    qint64 id{};
    QDateTime createdAt;
    QString massTypeId;
    QString calibrationVersion;
    double calculatedKg{};
    double recommendedKg{};
    std::optional<double> preparedKg;
    // "justa", "sobro" or "falto" once reviewed.
    std::optional<QString> result;
    std::optional<double> leftoverKg;
    std::optional<double> shortageKg;
    std::optional<QString> notes;
    std::optional<QString> createdBy;

    bool operator==(const ProductionOrder&) const = default;
};

struct ProductionOrderItem {
    qint64 id{};
    qint64 orderId{};
    qint64 productId{};
    double quantity{};
    QString unit;
    double coefficientUsedKg{};
    // The sub-product split as stored, when the product has one.
    std::optional<QString> subProductBreakdownJson;

    bool operator==(const ProductionOrderItem&) const = default;
};

struct ProductionOrderWithItems {
    ProductionOrder order;
    std::vector<ProductionOrderItem> items;  // empty when it has none

    bool operator==(const ProductionOrderWithItems&) const = default;
};
