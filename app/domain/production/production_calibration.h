#pragma once
// The production calibration document: per mass type (dough) its rounding
// step and the kilograms of dough each product needs. Stored as compact JSON
// in production_calibrations.calibration_json and exchanged as files.

#include "domain/production/production_coefficient.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

class Clock;

struct ProductionMassTypeCalibration {
    QString id;
    QString name;
    double roundingStepKg = 0.5;
    std::vector<ProductionCoefficient> products;

    // The first entry for the product, or null.
    const ProductionCoefficient* coefficientFor(qint64 productId) const;
    // Replaces every entry of the coefficient's product in place, or appends it.
    ProductionMassTypeCalibration withUpdatedProduct(const ProductionCoefficient& coefficient) const;

    nlohmann::ordered_json toJson() const;
    static ProductionMassTypeCalibration fromJson(const nlohmann::ordered_json& json);
};

struct ProductionCalibration {
    int schemaVersion = 1;
    QString calibrationVersion;
    QDateTime createdAt;
    std::vector<ProductionMassTypeCalibration> massTypes;

    // The first mass type with that id, or null.
    const ProductionMassTypeCalibration* massType(const QString& id) const;
    // Same content under a new version, made now.
    ProductionCalibration withVersion(const QString& version, const Clock& clock) const;
    // Replaces the mass types of the same id in place; an unknown id adds nothing.
    ProductionCalibration withUpdatedMassType(const ProductionMassTypeCalibration& massType) const;

    nlohmann::ordered_json toJson() const;
    // Compact text, as the database column holds it.
    QString toJsonText() const;
    // Throws CalibrationTypeError or CalibrationFormatError; nothing is partly built.
    static ProductionCalibration fromJson(const nlohmann::ordered_json& json);
};

// Trims and upper-cases the first character: "  relleno de piña " gives "Relleno de piña".
QString capitalizeFirst(const QString& text);
