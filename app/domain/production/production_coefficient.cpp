/*
 * Converts a product's coefficient to and from JSON and its status to and from text. The
 * snake_case status text goes into the JSON and is read back, while the enumerator-style name is
 * only written. toJson omits some members when they hold the value that fromJson assumes for a
 * missing one, so the two must change together. copyWith returns an edited copy and leaves the
 * original as it was.
 */
#include "domain/production/production_coefficient.h"

#include "domain/production/calibration_json.h"

#include <nlohmann/json.hpp>

using namespace calibration_json;

QString productionCoefficientStatusText(ProductionCoefficientStatus status) {
    switch (status) {
        case ProductionCoefficientStatus::testing:
            return QStringLiteral("testing");
        case ProductionCoefficientStatus::validated:
            return QStringLiteral("validated");
        case ProductionCoefficientStatus::needsReview:
            return QStringLiteral("needs_review");
        // Shares the final return with any value outside the enumeration, so every path yields a
        // text.
        case ProductionCoefficientStatus::initial:
            break;
    }
    return QStringLiteral("initial");
}

ProductionCoefficientStatus productionCoefficientStatusFromText(const QString& text) {
    if (text == u"testing") return ProductionCoefficientStatus::testing;
    if (text == u"validated") return ProductionCoefficientStatus::validated;
    if (text == u"needs_review") return ProductionCoefficientStatus::needsReview;
    return ProductionCoefficientStatus::initial;
}

QString productionCoefficientStatusName(ProductionCoefficientStatus status) {
    const char* name = "initial";
    switch (status) {
        case ProductionCoefficientStatus::testing:
            name = "testing";
            break;
        case ProductionCoefficientStatus::validated:
            name = "validated";
            break;
        case ProductionCoefficientStatus::needsReview:
            name = "needsReview";
            break;
        case ProductionCoefficientStatus::initial:
            break;
    }
    return QStringLiteral("ProductionCoefficientStatus.") + QLatin1String(name);
}

// An absent member of changes means "keep", so an absent coefficient cannot ask for removal;
// clearCoefficient does that. productId and notes have no counterpart in Changes and carry over as
// they are.
ProductionCoefficient ProductionCoefficient::copyWith(const Changes& changes) const {
    ProductionCoefficient copy = *this;
    if (changes.clearCoefficient)
        copy.coefficientKg.reset();
    else if (changes.coefficientKg)
        copy.coefficientKg = changes.coefficientKg;
    if (changes.unit) copy.unit = *changes.unit;
    if (changes.allowFraction) copy.allowFraction = *changes.allowFraction;
    if (changes.status) copy.status = *changes.status;
    if (changes.subProducts) copy.subProducts = *changes.subProducts;
    if (changes.subProductQtyInline) copy.subProductQtyInline = *changes.subProductQtyInline;
    return copy;
}

Json ProductionCoefficient::toJson() const {
    Json json = Json::object();
    json["productId"] = productId;
    // An uncalibrated product is written with an explicit null instead of losing the member.
    json["coefficientKg"] = coefficientKg ? Json(*coefficientKg) : Json(nullptr);
    json["unit"] = text(unit);
    json["allowFraction"] = allowFraction;
    json["status"] = text(productionCoefficientStatusText(status));
    if (notes) json["notes"] = text(*notes);
    if (!subProducts.isEmpty()) json["subProducts"] = arrayOf(subProducts, text);
    // Written only when false, because fromJson takes a missing flag as true.
    if (!subProductQtyInline) json["subProductQtyInline"] = false;
    return json;
}

ProductionCoefficient ProductionCoefficient::fromJson(const Json& json) {
    object(json, "Un producto de la calibración");
    ProductionCoefficient c;
    c.productId = requiredInteger(json, "productId");
    c.coefficientKg = optionalNumber(json, "coefficientKg");
    // Any text is accepted here; the limit to "lata" or "unidad" is kept by
    // ProductionCalibrationValidator.
    c.unit = requiredString(json, "unit");
    c.allowFraction = optionalBool(json, "allowFraction", false);
    const Json& status = member(json, "status");
    // A status that is missing or not a text falls back to initial, whereas a sub-product name of
    // the wrong type below throws.
    c.status = status.is_string()
                   ? productionCoefficientStatusFromText(QString::fromStdString(status.get<std::string>()))
                   : ProductionCoefficientStatus::initial;
    c.notes = optionalString(json, "notes");
    for (const Json& name : optionalArray(json, "subProducts")) {
        if (!name.is_string()) throw CalibrationTypeError("Cada elemento de \"subProducts\" debe ser un texto.");
        c.subProducts.append(QString::fromStdString(name.get<std::string>()));
    }
    c.subProductQtyInline = optionalBool(json, "subProductQtyInline", true);
    return c;
}
