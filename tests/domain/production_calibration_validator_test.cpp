/*
 * Checks the validation of a calibration document before it is used, and the version numbers given
 * to imports. validate collects problems as Spanish messages and goes on after the first; only a
 * document without problems is read into a calibration. A result therefore has either errors or a
 * calibration. The tests spoil parts of one valid document and compare the complete list of
 * messages, so wording and order are both fixed.
 */
#include "domain/production/production_calibration_validator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// The product ids that exist for validate; 99 in the cases below lies outside.
const QSet<qint64> catalogue{1, 2, 3};

// Each call parses a new document, so a test can change its copy freely. A null coefficient and a
// missing allowFraction are both valid.
ordered_json validDocument() {
    return ordered_json::parse(R"({
        "schemaVersion": 1, "calibrationVersion": "1.2.3", "createdAt": "2024-06-13T16:05:09.250Z",
        "massTypes": [{"id": "dulce", "name": "Masa dulce", "roundingStepKg": 0.5,
                       "products": [{"productId": 1, "coefficientKg": 0.0825, "unit": "unidad"},
                                    {"productId": 2, "coefficientKg": null, "unit": "lata", "allowFraction": true}]}]
    })");
}

// Replaces the whole list of mass types with the one given and keeps the valid members around it.
ordered_json withMassType(const char* massTypeJson) {
    ordered_json document = validDocument();
    document["massTypes"] = ordered_json::array({ordered_json::parse(massTypeJson)});
    return document;
}

TEST(ProductionCalibrationValidator, ReadsAValidDocument) {
    const auto result = ProductionCalibrationValidator::validate(validDocument(), catalogue);
    // The messages go into the failure text, and stopping here keeps the lines below from reading
    // an empty calibration.
    ASSERT_TRUE(result.isValid()) << result.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.calibration->calibrationVersion, QStringLiteral("1.2.3"));
    ASSERT_EQ(result.calibration->massTypes.size(), 1u);
    EXPECT_FALSE(result.calibration->massTypes[0].products[1].coefficientKg.has_value());
}

// An empty expected list means that the document must pass.
struct MessageCase {
    const char* what;
    ordered_json document;
    QStringList expected;
};

TEST(ProductionCalibrationValidator, GivesEveryProblemInSpanishInDocumentOrder) {
    auto set = [](const char* key, ordered_json value) {
        ordered_json document = validDocument();
        document[key] = std::move(value);
        return document;
    };
    auto without = [](const char* key) {
        ordered_json document = validDocument();
        document.erase(key);
        return document;
    };
    // The JSON type counts, not the value: 1.0 is no integer, neither as schemaVersion nor as
    // productId. The version must match to its very end; a pattern closed with $ would accept the
    // trailing line break. A bad mass type or product does not end the walk. Without an id, later
    // messages use "(sin id)" as label, and a product is named by its raw value, #null or #1.0. An
    // id that is no integer gets no second message about the catalogue.
    const MessageCase cases[] = {
        {"unsupported schema",
         set("schemaVersion", 2),
         {QStringLiteral("schemaVersion 2 no es compatible (se espera 1).")}},
        {"schema as text", set("schemaVersion", "1"), {QStringLiteral("schemaVersion debe ser un número entero.")}},
        {"schema as real", set("schemaVersion", 1.0), {QStringLiteral("schemaVersion debe ser un número entero.")}},
        {"two-part version",
         set("calibrationVersion", "1.2"),
         {QStringLiteral("calibrationVersion inválida (formato esperado: \"1.2.3\").")}},
        {"letter before version",
         set("calibrationVersion", "v1.2.3"),
         {QStringLiteral("calibrationVersion inválida (formato esperado: \"1.2.3\").")}},
        {"line break after version",
         set("calibrationVersion", "1.2.3\n"),
         {QStringLiteral("calibrationVersion inválida (formato esperado: \"1.2.3\").")}},
        {"numeric version",
         set("calibrationVersion", 1),
         {QStringLiteral("calibrationVersion inválida (formato esperado: \"1.2.3\").")}},
        {"long version parts pass", set("calibrationVersion", "10.20.30"), {}},
        {"empty mass types",
         set("massTypes", ordered_json::array()),
         {QStringLiteral("massTypes debe ser una lista no vacía.")}},
        {"missing mass types", without("massTypes"), {QStringLiteral("massTypes debe ser una lista no vacía.")}},
        {"mass type not an object",
         set("massTypes", ordered_json::array({"dulce"})),
         {QStringLiteral("Cada elemento de massTypes debe ser un objeto.")}},
        {"step of zero",
         withMassType(R"({"id":"dulce","name":"Masa dulce","roundingStepKg":0,"products":[]})"),
         {QStringLiteral("dulce: \"roundingStepKg\" debe ser un número mayor a 0.")}},
        {"no id, products not a list",
         withMassType(R"({"name":"Masa","roundingStepKg":1,"products":{}})"),
         {QStringLiteral("Un tipo de masa no tiene \"id\" válido."),
          QStringLiteral("(sin id): \"products\" debe ser una lista.")}},
        {"blank id keeps its spaces as label",
         withMassType(R"({"id":"  ","roundingStepKg":1,"products":[]})"),
         {QStringLiteral("Un tipo de masa no tiene \"id\" válido."), QStringLiteral("  : \"name\" debe ser texto.")}},
        {"unknown product, negative coefficient, bad unit",
         withMassType(R"({"id":"dulce","name":"Masa dulce","roundingStepKg":0.5,
                          "products":[{"productId":99,"coefficientKg":-1,"unit":"kg"}]})"),
         {QStringLiteral("dulce: el producto #99 no existe en el catálogo."),
          QStringLiteral("dulce: coefficientKg de #99 no puede ser negativo."),
          QStringLiteral("dulce: unit de #99 debe ser \"lata\" o \"unidad\".")}},
        {"coefficient as text, fraction as number",
         withMassType(R"({"id":"dulce","name":"Masa dulce","roundingStepKg":0.5,
                          "products":[{"productId":1,"coefficientKg":"0.5","unit":"lata","allowFraction":1}]})"),
         {QStringLiteral("dulce: coefficientKg de #1 debe ser numérico o null."),
          QStringLiteral("dulce: allowFraction de #1 debe ser verdadero/falso.")}},
        {"missing product id names #null",
         withMassType(R"({"id":"dulce","name":"Masa dulce","roundingStepKg":0.5,"products":[{"unit":"caja"}]})"),
         {QStringLiteral("dulce: \"productId\" debe ser un número entero."),
          QStringLiteral("dulce: unit de #null debe ser \"lata\" o \"unidad\".")}},
        {"real product id",
         withMassType(R"({"id":"dulce","name":"Masa dulce","roundingStepKg":0.5,
                          "products":[{"productId":1.0,"coefficientKg":"x","unit":"lata"}, 7]})"),
         {QStringLiteral("dulce: \"productId\" debe ser un número entero."),
          QStringLiteral("dulce: coefficientKg de #1.0 debe ser numérico o null."),
          QStringLiteral("dulce: un producto no es un objeto válido.")}},
    };
    for (const auto& c : cases) {
        const auto result = ProductionCalibrationValidator::validate(c.document, catalogue);
        // Comparing whole lists catches a missing, an extra and a misplaced message alike.
        EXPECT_EQ(result.errors, c.expected) << c.what;
        // No partly read calibration may come along with errors.
        EXPECT_EQ(result.calibration.has_value(), c.expected.isEmpty()) << c.what;
        EXPECT_EQ(result.isValid(), c.expected.isEmpty()) << c.what;
    }
}

TEST(ProductionCalibrationValidator, ReportsADocumentThatPassesTheRulesButCannotBeRead) {
    // The rules do not ask for createdAt, so its absence shows only when the document is read. The
    // error thrown there must come back as a message and not leave validate as an exception.
    ordered_json document = validDocument();
    document.erase("createdAt");
    const auto result = ProductionCalibrationValidator::validate(document, catalogue);
    ASSERT_EQ(result.errors.size(), 1);
    EXPECT_TRUE(result.errors[0].startsWith(QStringLiteral("No se pudo interpretar el JSON: ")));
    EXPECT_FALSE(result.calibration.has_value());
    EXPECT_FALSE(result.isValid());
}

TEST(ProductionCalibrationValidator, BumpsThePatchVersion) {
    // The last of three numeric parts is counted up as a number: 9 becomes 10 without a carry, and
    // 07 becomes 8 and loses its zero. Any other form shown gets .1 appended, so 1.0 becomes 1.0.1
    // and 2.0.beta becomes 2.0.beta.1.
    const std::pair<const char*, const char*> cases[] = {
        {"1.0.0", "1.0.1"}, {"1.2.9", "1.2.10"},      {"1.0.07", "1.0.8"},
        {"1.0", "1.0.1"},   {"1.0.0.0", "1.0.0.0.1"}, {"2.0.beta", "2.0.beta.1"},
    };
    for (const auto& [version, next] : cases)
        EXPECT_EQ(ProductionCalibrationValidator::bumpPatchVersion(QString::fromLatin1(version)),
                  QString::fromLatin1(next));
}

// One version text names one calibration: an import whose version is stored
// with other values gets the next free one; the same file again keeps its own.
TEST(ProductionCalibrationValidator, AnImportNeverGivesOneVersionTwoCalibrations) {
    const ProductionCalibration file = ProductionCalibration::fromJson(validDocument());
    ProductionCalibration other = file;
    // The step goes from 0.5 to 1.0 while the version text stays 1.2.3, which makes the conflict
    // the cases need.
    other.massTypes.front().roundingStepKg += 0.5;
    const QString same = file.toJsonText();
    const QString changed = other.toJsonText();
    const QString v = file.calibrationVersion;
    // With 1.2.3 in the file this is 1.2.4. In the last case that one is taken as well, so 1.2.5
    // is expected, even though the text stored under 1.2.4 is that of the file itself.
    const QString next = ProductionCalibrationValidator::bumpPatchVersion(v);
    const struct {
        const char* name;
        // Pairs of a version and the JSON text stored under it.
        std::vector<std::pair<QString, QString>> stored;
        QString expected;
    } cases[] = {
        {"new version", {{QStringLiteral("0.9.0"), changed}}, v},
        {"the same file again", {{v, same}}, v},
        {"other values under that version", {{v, changed}}, next},
        {"and the next one taken too",
         {{v, changed}, {next, same}},
         ProductionCalibrationValidator::bumpPatchVersion(next)},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message; the trace ends with each round of the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProductionCalibrationValidator::importVersion(file, c.stored), c.expected);
    }
}

}  // namespace
