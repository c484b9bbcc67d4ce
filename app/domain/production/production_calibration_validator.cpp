/*
 * Decides whether a calibration JSON document may be imported and under which version text it is
 * kept. validate walks the document from its header members down to each mass type and product,
 * and the helpers append Spanish messages to one shared list instead of stopping at the first
 * problem. Only when that list is empty is the document turned into a ProductionCalibration.
 * importVersion takes a calibration that is already built and uses bumpPatchVersion to find an
 * unused version text when its own clashes with a stored one.
 */
#include "domain/production/production_calibration_validator.h"

#include "core/app_error.h"
#include "domain/production/calibration_json.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

using calibration_json::member;
using nlohmann::ordered_json;

namespace {

// A member's value as the messages write it: texts bare, everything else in
// its JSON form (12, 12.0, true, null). A missing member reads as null.
QString valueText(const ordered_json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

bool present(const ordered_json& value) { return !value.is_null(); }

// Three groups of digits joined by dots: "1.2.3" and "10.0.12" match, "1.2" and "v1.2.3" do not.
// The static is built on the first call and reused.
const QRegularExpression& versionPattern() {
    // Anchored at both ends: "$" alone would let a trailing line break through.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+\\.[0-9]+\\.[0-9]+")));
    return pattern;
}

// The label is the id of the enclosing mass type and opens each message. One product can add
// several messages, since only a value that is not an object ends its checks early.
void checkProduct(const ordered_json& product, const QString& label, const QSet<qint64>& catalogue,
                  QStringList& errors) {
    if (!product.is_object()) {
        errors << label + QStringLiteral(": un producto no es un objeto válido.");
        return;
    }
    const ordered_json& productId = member(product, "productId");
    const QString idText = valueText(productId);
    // The JSON form matters: 12 is looked up in the catalogue, while 12.0 parses as a
    // floating-point number and gets the "número entero" message.
    if (productId.is_number_integer()) {
        if (!catalogue.contains(productId.get<qint64>()))
            errors << label + QStringLiteral(": el producto #") + idText + QStringLiteral(" no existe en el catálogo.");
    } else {
        errors << label + QStringLiteral(": \"productId\" debe ser un número entero.");
    }

    const ordered_json& coefficient = member(product, "coefficientKg");
    // A null or missing coefficient passes as not calibrated yet, and 0 passes too. The type is
    // tested before get<double>, which would throw on a text.
    if (present(coefficient)) {
        if (!coefficient.is_number())
            errors << label + QStringLiteral(": coefficientKg de #") + idText +
                          QStringLiteral(" debe ser numérico o null.");
        else if (coefficient.get<double>() < 0)
            errors << label + QStringLiteral(": coefficientKg de #") + idText +
                          QStringLiteral(" no puede ser negativo.");
    }

    const ordered_json& unit = member(product, "unit");
    // There is no default unit: a missing member reads as null, equals neither text and is
    // reported.
    if (unit != "lata" && unit != "unidad")
        errors << label + QStringLiteral(": unit de #") + idText + QStringLiteral(" debe ser \"lata\" o \"unidad\".");

    const ordered_json& allowFraction = member(product, "allowFraction");
    if (present(allowFraction) && !allowFraction.is_boolean())
        errors << label + QStringLiteral(": allowFraction de #") + idText +
                      QStringLiteral(" debe ser verdadero/falso.");
}

void checkMassType(const ordered_json& massType, const QSet<qint64>& catalogue, QStringList& errors) {
    if (!massType.is_object()) {
        errors << QStringLiteral("Cada elemento de massTypes debe ser un objeto.");
        return;
    }
    const ordered_json& id = member(massType, "id");
    // The label is the id as written, spaces and all.
    const QString label = id.is_string() ? valueText(id) : QStringLiteral("(sin id)");
    // An id of spaces alone counts as none. The remaining checks still run, so one pass reports
    // the other problems of this mass type as well.
    if (!id.is_string() || label.trimmed().isEmpty())
        errors << QStringLiteral("Un tipo de masa no tiene \"id\" válido.");
    if (!member(massType, "name").is_string()) errors << label + QStringLiteral(": \"name\" debe ser texto.");

    const ordered_json& step = member(massType, "roundingStepKg");
    // Zero is refused together with negative steps, because NearestStepRoundingStrategy does not
    // round at all for such a step.
    if (!step.is_number() || step.get<double>() <= 0)
        errors << label + QStringLiteral(": \"roundingStepKg\" debe ser un número mayor a 0.");

    const ordered_json& products = member(massType, "products");
    // An empty product list is accepted, unlike an empty massTypes list.
    if (!products.is_array()) {
        errors << label + QStringLiteral(": \"products\" debe ser una lista.");
        return;
    }
    for (const ordered_json& product : products) checkProduct(product, label, catalogue, errors);
}

}  // namespace

ProductionCalibrationValidationResult ProductionCalibrationValidator::validate(
    const ordered_json& document, const QSet<qint64>& catalogueProductIds) {
    QStringList errors;

    const ordered_json& schemaVersion = member(document, "schemaVersion");
    // The type is checked before the value, so the text "1" gets the integer message and the
    // number 2 the incompatibility one.
    if (!schemaVersion.is_number_integer())
        errors << QStringLiteral("schemaVersion debe ser un número entero.");
    else if (schemaVersion != 1)
        errors << QStringLiteral("schemaVersion ") + valueText(schemaVersion) +
                      QStringLiteral(" no es compatible (se espera 1).");

    const ordered_json& version = member(document, "calibrationVersion");
    if (!version.is_string() || !versionPattern().match(valueText(version)).hasMatch())
        errors << QStringLiteral("calibrationVersion inválida (formato esperado: \"1.2.3\").");

    const ordered_json& massTypes = member(document, "massTypes");
    if (!massTypes.is_array() || massTypes.empty())
        errors << QStringLiteral("massTypes debe ser una lista no vacía.");
    else
        for (const ordered_json& massType : massTypes) checkMassType(massType, catalogueProductIds, errors);

    ProductionCalibrationValidationResult result;
    if (!errors.isEmpty()) {
        result.errors = errors;
        return result;
    }
    // The rules above do not look at notes or subProducts, so reading can still fail there. The
    // failure then becomes the only message and calibration stays absent.
    try {
        result.calibration = ProductionCalibration::fromJson(document);
    } catch (const std::exception& failure) {
        result.errors << QStringLiteral("No se pudo interpretar el JSON: ") + exceptionMessage(failure);
    }
    return result;
}

// Only the last part has to be a whole number, and it does not carry over: 1.4.9 becomes 1.4.10. A
// text such as "1.4" becomes "1.4.1", which has three parts and bumps to 1.4.2 the next time.
QString ProductionCalibrationValidator::bumpPatchVersion(const QString& version) {
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() == 3) {
        bool whole = false;
        const qlonglong patch = parts[2].toLongLong(&whole);
        if (whole) return parts[0] + QLatin1Char('.') + parts[1] + QLatin1Char('.') + QString::number(patch + 1);
    }
    return version + QStringLiteral(".1");
}

QString ProductionCalibrationValidator::importVersion(const ProductionCalibration& incoming,
                                                      const std::vector<std::pair<QString, QString>>& stored) {
    // Only massTypes counts as the values, so a difference in another top-level member is no
    // clash. A document without it, or one that is not an object, yields null.
    const auto valuesOf = [](const ordered_json& document) {
        const auto found = document.find("massTypes");
        return found == document.end() ? ordered_json() : *found;
    };
    const ordered_json values = valuesOf(incoming.toJson());
    bool clash = false;
    for (const auto& [version, json] : stored) {
        if (version != incoming.calibrationVersion) continue;
        // With exceptions turned off, bad JSON comes back as a discarded value. Such a row counts
        // as a clash, since it cannot be shown to hold the same values.
        const ordered_json document = ordered_json::parse(json.toStdString(), nullptr, false);
        if (document.is_discarded() || valuesOf(document) != values) clash = true;
    }
    // Importing the same values again therefore keeps the version text, even though a stored row
    // already has it.
    if (!clash) return incoming.calibrationVersion;
    QString version = incoming.calibrationVersion;
    const auto taken = [&stored](const QString& text) {
        return std::any_of(stored.begin(), stored.end(), [&text](const auto& row) { return row.first == text; });
    };
    // The clashing text is taken by definition, so one bump always comes first. If 1.0.0 clashes
    // and 1.0.1 is also stored, the result is 1.0.2; the values stored under 1.0.1 are not
    // compared.
    do version = bumpPatchVersion(version);
    while (taken(version));
    return version;
}
