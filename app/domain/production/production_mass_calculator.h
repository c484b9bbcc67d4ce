#pragma once
// Kilograms of dough for a planned batch: the exact total over the lines and
// the total brought to the mass type's batch step. Pure: no database, no state.

#include "core/app_error.h"
#include "domain/production/production_calibration.h"

#include <QString>
#include <stdexcept>
#include <vector>

struct ProductionLineItem {
    qint64 productId = 0;
    double quantity = 0.0;  // fractions allowed
};

struct ProductionCalculationDetail {
    qint64 productId = 0;
    double quantity = 0.0;
    double coefficientKg = 0.0;  // the coefficient that was used
};

struct ProductionCalculationResult {
    double totalKg = 0.0;
    double recommendedKg = 0.0;
    std::vector<ProductionCalculationDetail> details;  // in the order of the lines
};

class ProductionCalculationException : public AppError {
public:
    explicit ProductionCalculationException(const QString& message);
    // "ProductionCalculationException: " and the message.
    QString toString() const;
};

class ProductionMassCalculator {
public:
    // Throws ProductionCalculationException for an unknown mass type or a line
    // without a calibrated coefficient; nothing partial is returned.
    ProductionCalculationResult calculate(const ProductionCalibration& calibration,
                                          const std::vector<ProductionLineItem>& lines,
                                          const QString& massTypeId) const;

    static const ProductionMassCalculator& shared();
};
