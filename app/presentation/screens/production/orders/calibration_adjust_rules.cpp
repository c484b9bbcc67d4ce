/*
 * Does the arithmetic and the wording for correcting coefficients once an order left dough over or
 * ran short. The start map comes from the mass type, orderKgWith() and neededKg() give the figures
 * for suggestedCoefficients(), and a working map is compared with the start before
 * adjustedCalibration() writes it back. The functions share no state. Values pass through
 * roundCoefficient(), so exact comparisons are not upset by binary noise from the steps.
 */
#include "presentation/screens/production/orders/calibration_adjust_rules.h"

#include "domain/production/production_calibration_validator.h"
#include "domain/production/production_numbers.h"

#include <algorithm>
#include <cmath>

namespace production_orders {

namespace {

// Writable twin of the public lookup; overload resolution picks it for a map that is not const.
double* coefficientIn(CoefficientMap& map, qint64 productId) {
    for (auto& [id, value] : map)
        if (id == productId) return &value;
    return nullptr;
}

QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

}  // namespace

const double* coefficientIn(const CoefficientMap& map, qint64 productId) {
    for (const auto& [id, value] : map)
        if (id == productId) return &value;
    return nullptr;
}

CoefficientMap startingCoefficients(const ProductionOrderWithItems& order,
                                    const ProductionMassTypeCalibration& massType) {
    CoefficientMap map;
    for (const ProductionOrderItem& item : order.items) {
        const ProductionCoefficient* coefficient = massType.coefficientFor(item.productId);
        if (!coefficient || !coefficient->coefficientKg) continue;
        // A product on two items keeps one entry at its first position, so lookups by id stay
        // unambiguous.
        if (double* known = coefficientIn(map, item.productId))
            *known = *coefficient->coefficientKg;
        else
            map.emplace_back(item.productId, *coefficient->coefficientKg);
    }
    return map;
}

double orderKgWith(const ProductionOrderWithItems& order, const CoefficientMap& coefficients) {
    double total = 0;
    // Runs over the items and not the map: 10 × 0.45 plus 5 × 0.2 gives 5.5. Items without an
    // entry add nothing.
    for (const ProductionOrderItem& item : order.items)
        if (const double* coefficient = coefficientIn(coefficients, item.productId))
            total += item.quantity * *coefficient;
    return total;
}

std::optional<double> neededKg(double currentKg, const QString& outcome, std::optional<double> amount) {
    if (!amount) return std::nullopt;
    // Any outcome but "sobro" counts as a shortage: from 10 kg and an amount of 0.5, "sobro" gives
    // 9.5 and the rest 10.5.
    return outcome == QLatin1String("sobro") ? currentKg - *amount : currentKg + *amount;
}

double roundCoefficient(double value) { return std::round(value * 10000.0) / 10000.0; }

double steppedCoefficient(double value, bool up) {
    // Clamped before rounding, so 0.005 stepped down becomes 0 and not -0.005.
    return roundCoefficient(std::clamp(value + (up ? kCoefficientStep : -kCoefficientStep), 0.0, kCoefficientMax));
}

double coefficientDifference(double start, double current) {
    const double difference = roundCoefficient(current - start);
    // A change from 0.45 to 0.44996 rounds to negative zero; returning a plain 0.0 keeps a minus
    // sign out of the text.
    return difference == 0 ? 0.0 : difference;
}

std::optional<CoefficientMap> suggestedCoefficients(const CoefficientMap& start, double currentKg,
                                                    std::optional<double> needed) {
    // Also guards the division below against a zero total.
    if (!needed || currentKg <= 0 || *needed <= 0) return std::nullopt;
    // With 10 kg now and 9.5 needed the factor is 0.95, so 0.45 becomes 0.4275. The proportions
    // between products stay as they were, apart from rounding.
    const double factor = *needed / currentKg;
    CoefficientMap suggested = start;
    for (auto& [id, value] : suggested) value = roundCoefficient(value * factor);
    return suggested;
}

bool hasChanges(const CoefficientMap& start, const CoefficientMap& working) {
    for (const auto& [id, value] : working) {
        const double* before = coefficientIn(start, id);
        // An id that is missing from the start counts as a change.
        if (!before || *before != value) return true;
    }
    return false;
}

QString formatCoefficient(double value) {
    QString text = QString::number(roundCoefficient(value), 'f', 4);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // 1 is first "1.0000", then "1." once the zeros are gone, and gets one zero back as "1.0".
    if (text.endsWith(QLatin1Char('.'))) text += QLatin1Char('0');
    return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
}

QString stepperDetail(double quantity, const QString& unit, double start, double current) {
    const QString head = formatProductionQuantity(quantity) + QLatin1Char(' ') + unit;
    const double difference = coefficientDifference(start, current);
    if (difference == 0) return head + QStringLiteral(" · kg c/u");
    // Only the plus is added by hand; a drop brings its own minus, as in "(-0.01)".
    return head + QStringLiteral(" · antes ") + formatCoefficient(start) + QStringLiteral(" kg (") +
           (difference > 0 ? QStringLiteral("+") : QString()) + formatCoefficient(difference) + QLatin1Char(')');
}

QString adjustMessage(const QString& outcome, std::optional<double> amount) {
    const bool leftover = outcome == QLatin1String("sobro");
    QString text = leftover ? QStringLiteral("Sobró masa") : QStringLiteral("Faltó masa");
    if (amount) text += QStringLiteral(" (≈ ") + twoDecimals(*amount) + QStringLiteral(" kg)");
    return text + (leftover ? QStringLiteral(": baje un poco los productos que consumen menos de lo calibrado.")
                            : QStringLiteral(": suba un poco los productos que consumen más de lo calibrado."));
}

QString adjustNotes(qint64 orderId, const QString& outcome, std::optional<double> amount) {
    QString notes = QStringLiteral("Ajuste tras revisar la producción #") + QString::number(orderId) +
                    QStringLiteral(" (") +
                    (outcome == QLatin1String("sobro") ? QStringLiteral("sobró") : QStringLiteral("faltó"));
    // Without an amount the parentheses hold just the word, as in "(sobró)".
    if (amount) notes += QLatin1Char(' ') + twoDecimals(*amount) + QStringLiteral(" kg");
    return notes + QLatin1Char(')');
}

ProductionCalibration adjustedCalibration(const ProductionCalibration& active,
                                          const ProductionMassTypeCalibration& massType, const CoefficientMap& start,
                                          const CoefficientMap& working, const Clock& clock) {
    ProductionMassTypeCalibration changed = massType;
    for (const auto& [id, value] : working) {
        const ProductionCoefficient* coefficient = changed.coefficientFor(id);
        const double* before = coefficientIn(start, id);
        // Skips products the mass type does not know and values equal to the start, so their
        // stored entries stay untouched.
        if (!coefficient || (before && *before == value)) continue;
        // A copy, because the pointer leads into `changed`, which is replaced two lines below.
        ProductionCoefficient updated = *coefficient;
        updated.coefficientKg = value;
        changed = changed.withUpdatedProduct(updated);
    }
    // The version moves on even if the loop skipped each entry; hasChanges() lets a caller find
    // that out beforehand.
    return active.withUpdatedMassType(changed).withVersion(
        ProductionCalibrationValidator::bumpPatchVersion(active.calibrationVersion), clock);
}

}  // namespace production_orders
