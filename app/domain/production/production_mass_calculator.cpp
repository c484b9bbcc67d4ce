/*
 * Turns planned lines into kilograms of dough. calculate looks up the mass type, multiplies each
 * line's quantity by its product's coefficient, adds these up and hands the total with the mass
 * type's step to the shared rounding strategy. An exception leaves before the result is returned,
 * so a caller gets a full result or none.
 */
#include "domain/production/production_mass_calculator.h"

#include "domain/production/production_rounding_strategy.h"

namespace {
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }
}  // namespace

ProductionCalculationException::ProductionCalculationException(const QString& message) : AppError(message) {}

QString ProductionCalculationException::toString() const {
    return QStringLiteral("ProductionCalculationException: ") + message();
}

ProductionCalculationResult ProductionMassCalculator::calculate(const ProductionCalibration& calibration,
                                                                const std::vector<ProductionLineItem>& lines,
                                                                const QString& massTypeId) const {
    const ProductionMassTypeCalibration* massType = calibration.massType(massTypeId);
    if (!massType)
        throw ProductionCalculationException(QStringLiteral("No hay calibración para el tipo de masa ") +
                                             quoted(massTypeId) + QLatin1Char('.'));

    ProductionCalculationResult result;
    result.details.reserve(lines.size());
    for (const ProductionLineItem& line : lines) {
        // A coefficient of 0 is present and simply adds nothing; only an absent one stops the
        // calculation.
        const ProductionCoefficient* entry = massType->coefficientFor(line.productId);
        // The new-order dialog offers only calibrated products; reaching this is a caller's fault.
        if (!entry || !entry->coefficientKg)
            throw ProductionCalculationException(
                QStringLiteral("El producto ") + QString::number(line.productId) +
                QStringLiteral(" no tiene coeficiente calibrado para la masa ") + quoted(massTypeId) +
                QStringLiteral(" \u2014 no debería haber llegado al motor (la UI debe filtrar productos "
                               "pendientes de calibración)."));
        const double coefficient = *entry->coefficientKg;
        result.details.push_back({line.productId, line.quantity, coefficient});
        result.totalKg += line.quantity * coefficient;
    }
    // Rounding waits for the full total: two lines of 1.3 kg with a step of 1 give 2.6 and then 3,
    // while rounding each line would give 2. Without lines both figures are 0.
    result.recommendedKg = NearestStepRoundingStrategy::shared().recommend(result.totalKg, massType->roundingStepKg);
    return result;
}

// Created on the first call; the class holds no data, so one instance serves every caller.
const ProductionMassCalculator& ProductionMassCalculator::shared() {
    static const ProductionMassCalculator instance;
    return instance;
}
