#pragma once
// One product's dough coefficient inside a mass type of the calibration.

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>
#include <optional>

enum class ProductionCoefficientStatus { initial, testing, validated, needsReview };

// "initial", "testing", "validated", "needs_review".
QString productionCoefficientStatusText(ProductionCoefficientStatus status);
// Any other text (or a missing one) reads as initial.
ProductionCoefficientStatus productionCoefficientStatusFromText(const QString& text);
// "ProductionCoefficientStatus.needsReview", for logs.
QString productionCoefficientStatusName(ProductionCoefficientStatus status);

struct ProductionCoefficient {
    qint64 productId = 0;
    std::optional<double> coefficientKg;  // absent: not calibrated yet
    QString unit;                         // "lata" or "unidad"
    bool allowFraction = false;
    ProductionCoefficientStatus status = ProductionCoefficientStatus::initial;
    std::optional<QString> notes;
    QStringList subProducts;
    bool subProductQtyInline = true;

    struct Changes {
        std::optional<double> coefficientKg{};
        bool clearCoefficient = false;  // wins over a given coefficient
        std::optional<QString> unit{};
        std::optional<bool> allowFraction{};
        std::optional<ProductionCoefficientStatus> status{};
        std::optional<QStringList> subProducts{};
        std::optional<bool> subProductQtyInline{};
    };
    ProductionCoefficient copyWith(const Changes& changes) const;

    bool hasSubProducts() const { return !subProducts.isEmpty(); }

    nlohmann::ordered_json toJson() const;
    static ProductionCoefficient fromJson(const nlohmann::ordered_json& json);
};
