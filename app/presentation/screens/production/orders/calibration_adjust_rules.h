#pragma once
// The rules of the adjustment after a review apart from its widgets: the
// coefficients of the order's products, the steps, the automatic spread over
// all of them and the calibration version that stores the changes.

#include "domain/production/production_calibration.h"
#include "domain/production/production_order_with_items.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

class Clock;

namespace production_orders {

// Product id to kilograms per unit, in the order of the order's items.
using CoefficientMap = std::vector<std::pair<qint64, double>>;

inline constexpr double kCoefficientStep = 0.01;
inline constexpr double kCoefficientMax = 100;

const double* coefficientIn(const CoefficientMap& map, qint64 productId);
// The calibrated coefficients of the order's products; items without one
// take no part.
CoefficientMap startingCoefficients(const ProductionOrderWithItems& order,
                                    const ProductionMassTypeCalibration& massType);
// The order's kilograms with these coefficients; a product on two items counts twice.
double orderKgWith(const ProductionOrderWithItems& order, const CoefficientMap& coefficients);
// With "sobro" the figure minus the amount, with "falto" plus it; none without an amount.
std::optional<double> neededKg(double currentKg, const QString& outcome, std::optional<double> amount);

// Four decimals, halves away from zero.
double roundCoefficient(double value);
// One step of 0.01 up or down, kept between 0 and 100.
double steppedCoefficient(double value, bool up);
// The difference from the start as shown (four decimals); 0 when unchanged.
double coefficientDifference(double start, double current);
// Every start × needed ÷ current; none unless both figures are above 0.
std::optional<CoefficientMap> suggestedCoefficients(const CoefficientMap& start, double currentKg,
                                                    std::optional<double> needed);
bool hasChanges(const CoefficientMap& start, const CoefficientMap& working);

// 0.45, 1.0, 0.0, -0.01.
QString formatCoefficient(double value);
// "10 unidad · kg c/u", or "10 unidad · antes 0.45 kg (+0.01)".
QString stepperDetail(double quantity, const QString& unit, double start, double current);
// "Sobró masa (≈ 0.50 kg): baje un poco …".
QString adjustMessage(const QString& outcome, std::optional<double> amount);
// "Ajuste tras revisar la producción #42 (sobró 1.50 kg)".
QString adjustNotes(qint64 orderId, const QString& outcome, std::optional<double> amount);

// The active calibration with the changed coefficients written into the
// mass type (everything else of them kept) under the next patch version.
ProductionCalibration adjustedCalibration(const ProductionCalibration& active,
                                          const ProductionMassTypeCalibration& massType, const CoefficientMap& start,
                                          const CoefficientMap& working, const Clock& clock);

}  // namespace production_orders
