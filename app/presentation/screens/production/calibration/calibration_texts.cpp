/*
 * Turns calibration data into the Spanish texts the calibration widgets show, and reads typed
 * kilograms and sub-products back into values. The functions keep no state and work only on their
 * arguments. An absent coefficient means "pending" throughout, and each place words it in its own
 * way. The largest piece, diffGroups(), sorts a flat list of changes into one group per mass type
 * and builds each line from the smaller helpers.
 */
#include "presentation/screens/production/calibration/calibration_texts.h"

#include "core/format/date_patterns.h"
#include "core/format/real_text.h"
#include "domain/models/product_model.h"
#include "domain/production/production_labels.h"
#include "domain/production/production_numbers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace calibration_texts {

namespace {

QString subProductList(const QStringList& names) {
    return names.isEmpty() ? QStringLiteral("(sin sub-productos)") : names.join(QStringLiteral(", "));
}

// The order of the tests matters: an added or removed product has only one side to show, so both
// are settled before old and new figures are compared.
QString entryEnding(const ProductionCalibrationChange& change) {
    const QString newUnit = change.newUnit.value_or(QString());
    if (change.added) return QStringLiteral(": nuevo (%1 kg/%2)").arg(kilograms(change.newCoefficientKg), newUnit);
    if (change.removed) return QStringLiteral(": eliminado de esta masa");
    const bool unitChanged = change.oldUnit != change.newUnit;
    // A change of unit alone also prints both figures, since the kilograms are per unit. Going
    // from lata to unidad appends " (lata→unidad)".
    if (change.coefficientChanged() || unitChanged) {
        QString text =
            QStringLiteral(": %1 → %2 kg").arg(kilograms(change.oldCoefficientKg), kilograms(change.newCoefficientKg));
        if (unitChanged) text += QStringLiteral(" (%1→%2)").arg(change.oldUnit.value_or(QString()), newUnit);
        return text;
    }
    return QStringLiteral(": sub-productos actualizados");
}

}  // namespace

ProductNames productNames(const std::vector<ProductModel>& catalogue) {
    ProductNames names;
    for (const ProductModel& product : catalogue) names.insert(product.id, product.name);
    return names;
}

QString productName(const ProductNames& names, qint64 productId) {
    const auto found = names.constFind(productId);
    // A product missing from the catalogue still gets a readable name: id 42 gives "Producto #42".
    return found != names.constEnd() ? found.value() : QStringLiteral("Producto #%1").arg(productId);
}

QString kilograms(const std::optional<double>& kg) { return kg ? realText(*kg) : QStringLiteral("—"); }

// An absent value gives an empty text here, not a dash, because readKilograms() takes a blank
// field back as absent.
QString kilogramsField(const std::optional<double>& kg) { return kg ? realText(*kg) : QString(); }

// The outer optional tells whether the text was acceptable, the inner one whether it holds a
// figure. Blanks give a filled outer and an empty inner value, "-1" gives no outer value, and "-0"
// gives 0.
std::optional<std::optional<double>> readKilograms(const QString& text) {
    const QString trimmed = text.trimmed();
    // The typed empty optional becomes the inner value; std::nullopt here would report the blank
    // field as unreadable.
    if (trimmed.isEmpty()) return std::optional<double>{};
    const std::optional<double> value = parseProductionNumber(trimmed);
    if (!value || *value < 0) return std::nullopt;
    // "-0" is a zero, not a negative figure.
    return std::optional<double>{*value == 0 ? 0.0 : *value};
}

// Gives a new list with the name in front, or none when nothing is left to add or the name is
// already there. Case is ignored: "FRUTAS" is refused beside "Frutas".
std::optional<QStringList> withSubProduct(const QStringList& subProducts, const QString& typed) {
    const QString candidate = capitalizeFirst(typed);
    if (candidate.isEmpty()) return std::nullopt;
    const QString key = candidate.toLower();
    if (std::any_of(subProducts.begin(), subProducts.end(), [&](const QString& name) { return name.toLower() == key; }))
        return std::nullopt;
    QStringList list = subProducts;
    list.prepend(candidate);
    return list;
}

QString inlineExample(bool inlineQuantity) {
    return QStringLiteral("En el ticket: \"%1\"")
        .arg(inlineQuantity ? QStringLiteral("Frutas (5)") : QStringLiteral("Frutas ........ 5"));
}

QString cardCoefficient(const ProductionCoefficient& coefficient) {
    if (!coefficient.coefficientKg) return QStringLiteral("Pendiente");
    return QStringLiteral("%1 kg/%2").arg(realText(*coefficient.coefficientKg), coefficient.unit);
}

// Only a missing coefficient counts as pending; a stored 0 kg does not.
int pendingCount(const ProductionMassTypeCalibration& massType) {
    return int(std::count_if(massType.products.begin(), massType.products.end(),
                             [](const ProductionCoefficient& c) { return !c.coefficientKg; }));
}

QString remainderLine(int hidden) { return QStringLiteral("y %1 más — tocá \"Editar\" para verlos todos").arg(hidden); }

QString tileSubtitle(const ProductionCoefficient& coefficient) {
    if (!coefficient.coefficientKg) return QStringLiteral("Sin coeficiente todavía");
    QString text = QStringLiteral("%1 kg / %2").arg(realText(*coefficient.coefficientKg), coefficient.unit);
    if (coefficient.allowFraction) text += QStringLiteral(" · admite fracciones");
    return text;
}

QString statusBadge(ProductionCoefficientStatus status) {
    switch (status) {
        case ProductionCoefficientStatus::initial:
            return QStringLiteral("Inicial");
        case ProductionCoefficientStatus::testing:
            return QStringLiteral("En prueba");
        case ProductionCoefficientStatus::validated:
            return QStringLiteral("Validado");
        case ProductionCoefficientStatus::needsReview:
            return QStringLiteral("Revisar");
    }
    // Reached only by a value outside the listed statuses, which gets an empty badge.
    return {};
}

QString versionSubtitle(const QString& source, const QDateTime& createdAt) {
    return source + QStringLiteral(" — ") + createdAt.toLocalTime().toString(DatePatterns::kStamp);
}

// Version and time are left out, so calibrations with the same mass types in the same order give
// the same text. The ordered JSON type keeps the keys as they were inserted.
QString massTypesText(const ProductionCalibration& calibration) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ProductionMassTypeCalibration& massType : calibration.massTypes) list.push_back(massType.toJson());
    return QString::fromStdString(list.dump());
}

// Groups appear in the order their mass type is first met, and entries keep the order of the
// changes. Changes for masses X, Y, X give X with two entries, then Y with one.
std::vector<DiffGroup> diffGroups(const std::vector<ProductionCalibrationChange>& changes, const ProductNames& names) {
    std::vector<DiffGroup> groups;
    for (const ProductionCalibrationChange& change : changes) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const DiffGroup& g) { return g.massTypeId == change.massTypeId; });
        if (group == groups.end()) {
            groups.push_back({change.massTypeId, massTypeDisplayName(change.massTypeId), {}});
            // Adding to the vector may move its elements, so the iterator is taken again before it
            // is used.
            group = std::prev(groups.end());
        }
        DiffEntry entry;
        entry.line = QStringLiteral("• ") + productName(names, change.productId) + entryEnding(change);
        // Added and removed products get no sub-product line, as their entry already says the
        // whole product is new or gone.
        if (change.subProductsChanged() && !change.added && !change.removed)
            entry.subProducts =
                subProductList(change.oldSubProducts) + QStringLiteral(" → ") + subProductList(change.newSubProducts);
        group->entries.push_back(std::move(entry));
    }
    return groups;
}

}  // namespace calibration_texts
