#pragma once
// The rules of the order detail and of its review apart from their widgets:
// the rows shown, the ticket printed again and what a review stores.

#include "domain/models/product_model.h"
#include "domain/production/production_calibration.h"
#include "domain/production/production_order_with_items.h"
#include "presentation/screens/production/helpers/production_order_printer_helper.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace production_orders {

// What the review dialog answers.
struct ProductionCloseResult {
    double preparedKg = 0;
    QString result{};  // "justa", "sobro" or "falto"
    std::optional<double> leftoverKg{};
    std::optional<double> shortageKg{};
    std::optional<QString> notes{};

    bool operator==(const ProductionCloseResult&) const = default;
};

struct ReviewInput {
    QString prepared{};
    QString outcome{};
    QString amount{};
    QString notes{};
};

// None when the prepared kilograms are not above 0, or the amount of a
// leftover or shortage is below 0 (an empty or unreadable amount is none).
std::optional<ProductionCloseResult> confirmReview(const ReviewInput& input);
inline const QString kInvalidReviewAmount = QStringLiteral("Ingrese una cantidad válida.");
inline const QString kOnlyNumbersInKg =
    QStringLiteral("Solo se admiten números en kilogramos, con «,» o «.» para los decimales.");

// "Justa", "Sobró", "Faltó"; any other stored text as it is.
QString reviewOutcomeText(const QString& result);
// 12.0, 12.25.
QString defaultNumberText(double value);
// `value` with `decimals` decimals and " kg".
QString kgText(double value, int decimals);

struct DetailRow {
    QString label{};
    QString value{};
    bool operator==(const DetailRow&) const = default;
};
// The figures of the order, each only when stored.
std::vector<DetailRow> productionDetailRows(const ProductionOrder& order);

using ProductNames = QHash<qint64, QString>;
ProductNames productNames(const std::vector<ProductModel>& catalogue);
// "Producto #7" when the catalogue lost it.
QString productNameFor(const ProductNames& names, qint64 productId);
// "2 × Croissant".
QString itemTitle(const ProductionOrderItem& item, const ProductNames& names);
// "0.45 kg/unidad".
QString itemCoefficientText(const ProductionOrderItem& item);
// The stored breakdown; none when there is none or it does not read.
std::optional<SubProductBreakdown> itemBreakdown(const ProductionOrderItem& item);

// The order's mass type in the calibration, or one under its display name
// with the step 0.5 and no products.
ProductionMassTypeCalibration reprintMassType(const QString& massTypeId, const ProductionCalibration* calibration);
std::vector<ProductionPrintItem> reprintItems(const ProductionOrderWithItems& order, const ProductNames& names,
                                              const ProductionMassTypeCalibration& massType);

}  // namespace production_orders
