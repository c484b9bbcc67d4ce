/*
 * Holds starting coefficients in kilograms per mass type and product, and turns them into a
 * calibration for a given list of products. buildInitialCalibration finds a product id for each
 * seed row by normalized name, collects the coefficients by mass type, and then writes out the
 * mass types in their seeded order with their rounding steps. Seed rows without a product are
 * reported in the result instead of failing the build. The tables are static and built on first
 * use.
 */
#include "infrastructure/database/seeds/production_calibration_seed_data.h"

#include <QHash>
#include <map>

namespace {

// Takes plain literals and decodes them as UTF-8, which names such as "Francés" need. An empty kg
// means that no coefficient is known yet, which is not the same as 0.
ProductionSeedCoefficientSpec row(const char* massType, const char* product, std::optional<double> kg, const char* unit,
                                  bool fraction, const char* status, std::optional<QString> notes = std::nullopt) {
    return {QString::fromUtf8(massType),
            QString::fromUtf8(product),
            kg,
            QString::fromUtf8(unit),
            fraction,
            QString::fromUtf8(status),
            std::move(notes)};
}

QString note(const char* text) { return QString::fromUtf8(text); }

// Shared by two rows; the second appends to it with +, which makes a new string and leaves this
// one unchanged.
const QString& arrolladoNote() {
    static const QString text = note("Valor aproximado (~0.360 kg/lata) — necesita más validación (MD sección 32).");
    return text;
}

}  // namespace

const std::vector<ProductionSeedCoefficientSpec>& productionSeedCoefficients() {
    constexpr auto none = std::nullopt;
    // A mass type must be spelt as an id in productionSeedMassTypes(): rows under another id would
    // be collected but never copied into the calibration, nor listed as unmatched. A product may
    // stand under several mass types, as "Trenza" does under "salada" and "dulce", and then gets a
    // coefficient in each. Rows without a value are passed on too, with the status "needs_review".
    static const std::vector<ProductionSeedCoefficientSpec> rows = {
        row("danesa", "Rollo", none, "lata", false, "needs_review",
            note("Pendiente: usar el coeficiente actualmente validado por el motor (no está numéricamente en "
                 "TOLVANO_PRODUCTION_MASS_ALGORITHM.md).")),
        row("danesa", "Pizzitas", none, "unidad", false, "needs_review",
            note("6 pizzitas ≈ 1 lata/rollo — proporcional al coeficiente de Rollo, pendiente hasta que ese valor "
                 "exista.")),
        row("danesa", "Trenza pizza", none, "unidad", false, "needs_review",
            note("Coeficiente aproximado según calibración actual — pendiente, no está numéricamente en el "
                 "documento fuente.")),
        row("danesa", "Trenza coco", none, "unidad", false, "needs_review",
            note("Coeficiente aproximado según calibración actual — pendiente, no está numéricamente en el "
                 "documento fuente.")),
        row("danesa", "Trenza salada", none, "unidad", false, "needs_review",
            note("Trenza normal + aprox. 0.050 kg — pendiente, depende del coeficiente base de Trenza en Danesa "
                 "(todavía sin valor).")),
        row("salada", "Manita queso", 0.5625, "lata", false, "validated"),
        row("salada", "Francés", 0.65, "lata", true, "needs_review",
            note("Pendiente de validación: 650 g vs 700 g (MD secciones 10 y 32).")),
        row("salada", "Bonete", 0.6, "lata", false, "testing", note("Seguir validando (MD sección 32).")),
        row("salada", "Trenza", 0.19, "unidad", false, "validated"),
        row("salada", "Pastel cebolla", 0.1, "unidad", false, "validated"),
        row("salada", "Berlina", 0.09, "unidad", false, "validated"),
        row("salada", "Dona grande", 0.077, "unidad", false, "validated"),
        row("salada", "Dona pequeña", 0.05, "unidad", false, "validated"),
        row("salada", "Berlineza", 0.05, "unidad", false, "validated",
            note("Berlineza ≈ dona pequeña (MD sección 30).")),
        row("salada", "Capuchino", 0.067, "unidad", false, "validated"),
        row("dulce", "Manita azucarada", 0.5625, "lata", false, "initial"),
        row("dulce", "Manita queso", 0.5625, "lata", false, "initial"),
        row("dulce", "Bonete", 0.6, "lata", false, "initial",
            note("Manitas y bonetes: solo cantidades enteras (MD sección 10/30).")),
        row("dulce", "Arrollado canela", 0.36, "lata", true, "needs_review", arrolladoNote()),
        row("dulce", "Arrollado frutas", 0.36, "lata", true, "needs_review",
            arrolladoNote() +
                note(" 1 \"mixto\" = 1 lata de frutas + 1 lata de canela; en la Fase 1 se agregan como dos líneas "
                     "separadas, no como un producto \"mixto\" propio.")),
        row("dulce", "Trenza", 0.19, "unidad", false, "needs_review", note("Valor aproximado (~0.190 kg/unidad).")),
        row("dulce", "Berlina", 0.09, "unidad", false, "initial"),
        row("baguette", "Baguette", 0.2, "unidad", false, "validated"),
        row("baguette", "Lagarto", 0.24, "unidad", false, "validated",
            note("Lagarto = baguette + 40 g (MD sección 30).")),
        row("baguette", "Espiga", 0.16, "unidad", false, "validated",
            note("Espiga = baguette - 40 g (MD sección 30).")),
        row("baguette", "Bonete de baguette", none, "lata", false, "needs_review",
            note("Pendiente de calibración (MD secciones 10 y 32).")),
    };
    return rows;
}

const std::vector<ProductionSeedMassType>& productionSeedMassTypes() {
    // The order here is the order of the mass types in the calibration.
    static const std::vector<ProductionSeedMassType> types = {
        {QStringLiteral("danesa"), QStringLiteral("Pasta danesa")},
        {QStringLiteral("salada"), QStringLiteral("Masa salada")},
        {QStringLiteral("dulce"), QStringLiteral("Masa dulce")},
        {QStringLiteral("baguette"), QStringLiteral("Baguette")},
    };
    return types;
}

double productionSeedRoundingStep(const QString& massTypeId) {
    static const QHash<QString, double> steps = {
        {QStringLiteral("danesa"), 0.5},
        {QStringLiteral("salada"), 0.5},
        {QStringLiteral("dulce"), 0.5},
        {QStringLiteral("baguette"), 0.5},
    };
    // An id not listed also gets 0.5, so a new mass type needs an entry only for a different step.
    return steps.value(massTypeId, 0.5);
}

// Gives the key by which seed names and product names are compared, so both sides must pass
// through it: " Dona Pequeña " becomes "dona pequena". Spaces inside the name are kept.
QString normalizeProductName(const QString& name) {
    QString text = name.trimmed().toLower();
    static const std::pair<char16_t, char16_t> marks[] = {{u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'},
                                                          {u'ó', u'o'}, {u'ú', u'u'}, {u'ñ', u'n'}};
    // Works only after toLower(), since the table lists small letters alone.
    for (const auto& [from, to] : marks) text.replace(QChar(from), QChar(to));
    return text;
}

InitialCalibration buildInitialCalibration(const std::vector<std::pair<qint64, QString>>& products,
                                           const QDateTime& createdAt) {
    QHash<QString, qint64> byName;
    for (const auto& [id, name] : products) {
        const QString key = normalizeProductName(name);
        // The first of several products with the same key wins: with 4 "Francés" and 9 "frances",
        // in that order, the coefficient goes to 4.
        if (!byName.contains(key)) byName.insert(key, id);
    }

    InitialCalibration result;
    std::map<QString, std::vector<ProductionCoefficient>> byMassType;
    for (const auto& spec : productionSeedCoefficients()) {
        const auto found = byName.constFind(normalizeProductName(spec.productName));
        if (found == byName.constEnd()) {
            // Names the mass type as well, as in "salada/Bonete", because the same product can be
            // missing under more than one.
            result.unmatched.append(spec.massTypeId + QLatin1Char('/') + spec.productName);
            continue;
        }
        ProductionCoefficient coefficient;
        coefficient.productId = found.value();
        coefficient.coefficientKg = spec.coefficientKg;
        coefficient.unit = spec.unit;
        coefficient.allowFraction = spec.allowFraction;
        coefficient.status = productionCoefficientStatusFromText(spec.status);
        coefficient.notes = spec.notes;
        byMassType[spec.massTypeId].push_back(std::move(coefficient));
    }

    result.calibration.schemaVersion = 1;
    result.calibration.calibrationVersion = QStringLiteral("1.0.0");
    result.calibration.createdAt = createdAt;
    // Goes through the seeded types and not the map, whose order is alphabetical. For a type
    // without any matched product, operator[] yields an empty list, so the type still appears;
    // with no products at all, every type is there without coefficients and every seed row is in
    // unmatched.
    for (const auto& type : productionSeedMassTypes())
        result.calibration.massTypes.push_back(
            {type.id, type.name, productionSeedRoundingStep(type.id), byMassType[type.id]});
    return result;
}
