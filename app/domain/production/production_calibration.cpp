/*
 * Looks up, edits and serialises a production calibration. Edits leave the object they are called
 * on unchanged and return a modified copy, so callers must keep the result. Reading descends from
 * the calibration to its mass types and their coefficients, each level filling a local object that
 * is discarded if something below it throws.
 */
#include "domain/production/production_calibration.h"

#include "core/clock.h"
#include "domain/production/calibration_json.h"

#include <nlohmann/json.hpp>

using namespace calibration_json;

const ProductionCoefficient* ProductionMassTypeCalibration::coefficientFor(qint64 productId) const {
    // The pointer returned refers into products, so it must not be used after that vector changes
    // or its owner is destroyed.
    for (const auto& coefficient : products)
        if (coefficient.productId == productId) return &coefficient;
    return nullptr;
}

ProductionMassTypeCalibration ProductionMassTypeCalibration::withUpdatedProduct(
    const ProductionCoefficient& coefficient) const {
    ProductionMassTypeCalibration copy = *this;
    // The loop runs on after a match so that duplicates cannot keep old values. With products 7,
    // 9, 7, updating 7 rewrites the first and third entries; updating 8 appends a fourth.
    bool replaced = false;
    for (auto& entry : copy.products) {
        if (entry.productId != coefficient.productId) continue;
        entry = coefficient;
        replaced = true;
    }
    if (!replaced) copy.products.push_back(coefficient);
    return copy;
}

Json ProductionMassTypeCalibration::toJson() const {
    Json json = Json::object();
    json["id"] = text(id);
    json["name"] = text(name);
    json["roundingStepKg"] = roundingStepKg;
    json["products"] = arrayOf(products, [](const ProductionCoefficient& c) { return c.toJson(); });
    return json;
}

ProductionMassTypeCalibration ProductionMassTypeCalibration::fromJson(const Json& json) {
    object(json, "Un tipo de masa de la calibración");
    ProductionMassTypeCalibration massType;
    massType.id = requiredString(json, "id");
    massType.name = requiredString(json, "name");
    // The step must be present in the document; the struct's default of 0.5 does not stand in for
    // it. A missing product list, by contrast, reads as empty.
    massType.roundingStepKg = requiredNumber(json, "roundingStepKg");
    for (const Json& product : optionalArray(json, "products"))
        massType.products.push_back(ProductionCoefficient::fromJson(product));
    return massType;
}

const ProductionMassTypeCalibration* ProductionCalibration::massType(const QString& id) const {
    for (const auto& entry : massTypes)
        if (entry.id == id) return &entry;
    return nullptr;
}

ProductionCalibration ProductionCalibration::withVersion(const QString& version, const Clock& clock) const {
    ProductionCalibration copy = *this;
    copy.calibrationVersion = version;
    // The time comes from the clock passed in; the schema version and mass types are carried over.
    copy.createdAt = clock.now();
    return copy;
}

ProductionCalibration ProductionCalibration::withUpdatedMassType(const ProductionMassTypeCalibration& massType) const {
    ProductionCalibration copy = *this;
    for (auto& entry : copy.massTypes)
        if (entry.id == massType.id) entry = massType;
    return copy;
}

Json ProductionCalibration::toJson() const {
    Json json = Json::object();
    json["schemaVersion"] = schemaVersion;
    json["calibrationVersion"] = text(calibrationVersion);
    // Written in UTC and read back by parseIso, so the instant survives to the millisecond
    // whatever the local zone.
    json["createdAt"] = text(isoUtc(createdAt));
    json["massTypes"] = arrayOf(massTypes, [](const ProductionMassTypeCalibration& m) { return m.toJson(); });
    return json;
}

QString ProductionCalibration::toJsonText() const { return QString::fromStdString(toJson().dump()); }

ProductionCalibration ProductionCalibration::fromJson(const Json& json) {
    object(json, "La calibración");
    ProductionCalibration calibration;
    calibration.schemaVersion = int(requiredInteger(json, "schemaVersion"));
    calibration.calibrationVersion = requiredString(json, "calibrationVersion");
    calibration.createdAt = parseIso(requiredString(json, "createdAt"));
    for (const Json& massType : optionalArray(json, "massTypes"))
        calibration.massTypes.push_back(ProductionMassTypeCalibration::fromJson(massType));
    return calibration;
}

QString capitalizeFirst(const QString& text) {
    QString result = text.trimmed();
    // Blank-only input is empty after trimming and must return here, since at(0) needs a
    // character.
    if (result.isEmpty()) return result;
    // The first character may be a surrogate pair; upper-case it whole.
    const qsizetype length = result.at(0).isHighSurrogate() && result.size() > 1 ? 2 : 1;
    // Only the first character changes: "pan DULCE" gives "Pan DULCE". The rest is cut by the
    // original length, so an upper-case form longer than its source loses nothing.
    return result.left(length).toUpper() + result.mid(length);
}
