#pragma once
// The texts of the calibration editor and its dialogs, apart from their
// widgets: coefficient figures, product names, card and tile lines, the
// version list and the differences between two calibrations.

#include "domain/production/production_calibration.h"
#include "domain/production/production_calibration_diff.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

struct ProductModel;

namespace calibration_texts {

// Catalogue id to product name.
using ProductNames = QHash<qint64, QString>;
ProductNames productNames(const std::vector<ProductModel>& catalogue);
// The catalogue's name, or "Producto #" and the id for a product it lacks.
QString productName(const ProductNames& names, qint64 productId);

// "—" for none, else the shortest form that reads back (1.0, 0.25).
QString kilograms(const std::optional<double>& kg);
// The kilograms field as the coefficient dialog opens: empty when pending.
QString kilogramsField(const std::optional<double>& kg);
// What "Guardar" takes from the kilograms field: the outer none when the
// text is not a number at or above 0, an inner none when it is blank
// (pending). A decimal comma is read as a point.
std::optional<std::optional<double>> readKilograms(const QString& text);
// The list after adding `typed` at the front, capitalised; none when it is
// blank or already listed (compared in lower case).
std::optional<QStringList> withSubProduct(const QStringList& subProducts, const QString& typed);
// "En el ticket: "Frutas (5)"" or "En el ticket: "Frutas ........ 5"".
QString inlineExample(bool inlineQuantity);

// The card's line: "Pendiente", or "0.25 kg/unidad".
QString cardCoefficient(const ProductionCoefficient& coefficient);
// Products without kilograms.
int pendingCount(const ProductionMassTypeCalibration& massType);
// "y 2 más — tocá "Editar" para verlos todos", for products past the first six.
QString remainderLine(int hidden);
// The tile's second line: "Sin coeficiente todavía", or
// "0.25 kg / unidad · admite fracciones".
QString tileSubtitle(const ProductionCoefficient& coefficient);
// "Inicial", "En prueba", "Validado", "Revisar".
QString statusBadge(ProductionCoefficientStatus status);

// A version row's second line: its source, " — ", its creation time.
QString versionSubtitle(const QString& source, const QDateTime& createdAt);

// The compact JSON of the mass types, for telling edits from the baseline.
QString massTypesText(const ProductionCalibration& calibration);

struct DiffEntry {
    QString line;         // "• Croissant: 0.25 → 0.3 kg"
    QString subProducts;  // the indented second line; empty when none
};
struct DiffGroup {
    QString massTypeId;
    QString title;  // the mass type's display name
    std::vector<DiffEntry> entries;
};
// Grouped by mass type in the order of each group's first change.
std::vector<DiffGroup> diffGroups(const std::vector<ProductionCalibrationChange>& changes, const ProductNames& names);

}  // namespace calibration_texts
