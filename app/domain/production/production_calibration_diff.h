#pragma once
// What an incoming calibration changes against the current one, per mass type
// and product; the import screen shows it before the new version is applied.

#include "domain/production/production_calibration.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ProductionCalibrationChange {
    QString massTypeId;
    qint64 productId = 0;
    std::optional<double> oldCoefficientKg;
    std::optional<double> newCoefficientKg;
    std::optional<QString> oldUnit;  // absent when that side does not list the product
    std::optional<QString> newUnit;
    QStringList oldSubProducts;
    QStringList newSubProducts;
    bool added = false;    // only the incoming calibration lists the product
    bool removed = false;  // only the current one does

    bool coefficientChanged() const { return oldCoefficientKg != newCoefficientKg; }
    bool subProductsChanged() const { return oldSubProducts != newSubProducts; }
};

// Ordered by mass type (the current ones first, then the new ones) and, within
// one, by product in the same way. Status, notes, names and steps are not compared.
std::vector<ProductionCalibrationChange> computeProductionCalibrationDiff(const ProductionCalibration& current,
                                                                          const ProductionCalibration& incoming);
