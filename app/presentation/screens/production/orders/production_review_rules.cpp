#include "presentation/screens/production/orders/production_review_rules.h"

#include "core/format/real_text.h"
#include "domain/production/production_labels.h"
#include "domain/production/production_numbers.h"

namespace production_orders {

// Prepared "12", outcome "sobro" and amount "0.5" give preparedKg 12 and leftoverKg 0.5, with
// shortageKg empty. With "justa" the amount is not even parsed, so text left in that field can
// neither block the review nor be stored.
std::optional<ProductionCloseResult> confirmReview(const ReviewInput& input) {
    const std::optional<double> prepared = parseProductionNumber(input.prepared);
    if (!prepared || *prepared <= 0) return std::nullopt;
    ProductionCloseResult result;
    result.preparedKg = *prepared;
    result.result = input.outcome;
    const bool withAmount = input.outcome == QLatin1String("sobro") || input.outcome == QLatin1String("falto");
    if (withAmount) {
        const std::optional<double> amount = parseProductionNumber(input.amount);
        // A negative leftover would push the automatic distribution the wrong way.
        if (amount && *amount < 0) return std::nullopt;
        if (input.outcome == QLatin1String("sobro"))
            result.leftoverKg = amount;
        else
            result.shortageKg = amount;
    }
    // Notes of blanks alone stay unset, so stored notes hold some visible text.
    const QString notes = input.notes.trimmed();
    if (!notes.isEmpty()) result.notes = notes;
    return result;
}

QString reviewOutcomeText(const QString& result) {
    if (result == QLatin1String("justa")) return QStringLiteral("Justa");
    if (result == QLatin1String("sobro")) return QStringLiteral("Sobró");
    if (result == QLatin1String("falto")) return QStringLiteral("Faltó");
    return result;
}

QString defaultNumberText(double value) { return realText(value); }

// Fixed notation rounds to the decimals asked for: 12.3456 with 3 gives "12.346 kg". The decimal
// sign is a point whatever the system's locale.
QString kgText(double value, int decimals) { return QString::number(value, 'f', decimals) + QStringLiteral(" kg"); }

std::vector<DetailRow> productionDetailRows(const ProductionOrder& order) {
    std::vector<DetailRow> rows{{QStringLiteral("Masa calculada"), kgText(order.calculatedKg, 3)},
                                {QStringLiteral("Masa recomendada"), kgText(order.recommendedKg, 2)}};
    const QString kg = QStringLiteral(" kg");
    if (order.preparedKg) rows.push_back({QStringLiteral("Masa preparada"), defaultNumberText(*order.preparedKg) + kg});
    if (order.result) rows.push_back({QStringLiteral("Resultado"), reviewOutcomeText(*order.result)});
    if (order.leftoverKg)
        rows.push_back({QStringLiteral("Sobrante aprox."), defaultNumberText(*order.leftoverKg) + kg});
    if (order.shortageKg)
        rows.push_back({QStringLiteral("Faltante aprox."), defaultNumberText(*order.shortageKg) + kg});
    return rows;
}

ProductNames productNames(const std::vector<ProductModel>& catalogue) {
    ProductNames names;
    // Inserting an id twice replaces the name, so the last product with that id wins.
    for (const ProductModel& product : catalogue) names.insert(product.id, product.name);
    return names;
}

QString productNameFor(const ProductNames& names, qint64 productId) {
    return names.value(productId, QStringLiteral("Producto #") + QString::number(productId));
}

QString itemTitle(const ProductionOrderItem& item, const ProductNames& names) {
    return formatProductionQuantity(item.quantity) + QStringLiteral(" × ") +
           capitalizeFirst(productNameFor(names, item.productId));
}

QString itemCoefficientText(const ProductionOrderItem& item) {
    return defaultNumberText(item.coefficientUsedKg) + QStringLiteral(" kg/") + item.unit;
}

std::optional<SubProductBreakdown> itemBreakdown(const ProductionOrderItem& item) {
    if (!item.subProductBreakdownJson || item.subProductBreakdownJson->isEmpty()) return std::nullopt;
    // The parser reports unreadable JSON by throwing; caught here, it costs the item its breakdown
    // and not the whole detail or ticket.
    try {
        return parseSubProductBreakdown(*item.subProductBreakdownJson);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

ProductionMassTypeCalibration reprintMassType(const QString& massTypeId, const ProductionCalibration* calibration) {
    // A null calibration and an id it lacks both end in the fallback. The result is a copy,
    // independent of the calibration's lifetime.
    if (const ProductionMassTypeCalibration* found = calibration ? calibration->massType(massTypeId) : nullptr)
        return *found;
    ProductionMassTypeCalibration fallback;
    fallback.id = massTypeId;
    fallback.name = massTypeDisplayName(massTypeId);
    fallback.roundingStepKg = 0.5;
    return fallback;
}

std::vector<ProductionPrintItem> reprintItems(const ProductionOrderWithItems& order, const ProductNames& names,
                                              const ProductionMassTypeCalibration& massType) {
    std::vector<ProductionPrintItem> items;
    for (const ProductionOrderItem& item : order.items) {
        // Quantity, unit and breakdown come from the order as stored; the calibration decides only
        // how sub-product quantities are printed. A product without a coefficient there, as with
        // the fallback mass type, prints them inline.
        const ProductionCoefficient* coefficient = massType.coefficientFor(item.productId);
        items.push_back({productNameFor(names, item.productId), item.quantity, item.unit, itemBreakdown(item),
                         coefficient ? coefficient->subProductQtyInline : true});
    }
    return items;
}

}  // namespace production_orders
