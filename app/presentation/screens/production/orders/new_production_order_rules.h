#pragma once
// The rules of the new-order dialog apart from its widgets: which products
// the search offers, the dough figures of the lines, the lines of an order
// opened for editing and what the ticket lists.

#include "domain/models/product_model.h"
#include "domain/production/production_calibration.h"
#include "domain/production/production_mass_calculator.h"
#include "domain/production/production_order_with_items.h"
#include "domain/production/sub_product_breakdown.h"
#include "presentation/screens/production/helpers/production_order_printer_helper.h"

#include <QString>
#include <optional>
#include <vector>

namespace production_orders {

// One product of the order, with its coefficient as it was when added.
struct SelectedProductionItem {
    qint64 productId = 0;
    QString productName{};
    ProductionCoefficient coefficient{};
    double quantity = 0;
    std::optional<SubProductBreakdown> breakdown{};

    bool isPending() const { return !coefficient.coefficientKg; }
};
using SelectedItems = std::vector<SelectedProductionItem>;

inline constexpr int kMaxSearchResults = 8;

struct ProductSearchResult {
    ProductModel product{};
    ProductionCoefficient coefficient{};
};

// In catalogue order: the calibrated products of the mass type not yet among
// the lines whose name or barcode contains the query or whose id begins with
// it; at most eight. None for a blank text.
std::vector<ProductSearchResult> searchProducts(const std::vector<ProductModel>& catalogue,
                                                const ProductionMassTypeCalibration& massType,
                                                const SelectedItems& lines, const QString& searchText);
// The highlight after Up or Down, kept on the list (0 when it is empty).
int movedHighlight(int highlight, int resultCount, bool down);

// The figures of the lines with kilograms, recomputed against the present
// calibration; none when nothing is to compute or a product lost its coefficient.
std::optional<ProductionCalculationResult> calculateOrder(const ProductionCalibration* calibration,
                                                          const QString& massTypeId, const SelectedItems& lines);

// What an order opened for editing becomes over the present calibration.
struct OrderPrefill {
    std::optional<QString> massTypeId;  // none when the calibration lost it
    SelectedItems lines;
    int removed = 0;  // items without a usable coefficient, left out
};
OrderPrefill prefillFromOrder(const ProductionOrderWithItems& order, const ProductionCalibration* calibration,
                              const std::vector<ProductModel>& catalogue);
// Empty for none.
QString removedItemsMessage(int removed);

// By product id, for the lines that have one; none when no line does.
std::optional<SubProductBreakdowns> lineBreakdowns(const SelectedItems& lines);
// The lines with kilograms, in order.
std::vector<ProductionPrintItem> ticketItems(const SelectedItems& lines);

// "12.50 kg"; "0.00 kg" without a calculation.
QString recommendedText(const std::optional<ProductionCalculationResult>& calculation);
// "Jamón: 3 · Queso: 2.5".
QString breakdownLineText(const SubProductBreakdown& breakdown);
// "Croissant · #12".
QString searchResultTitle(const ProductModel& product);
// "0.45 kg / unidad".
QString searchResultDetail(const ProductionCoefficient& coefficient);
// "Crear producto "pan de yuca"" for the typed text.
QString createProductText(const QString& searchText);

}  // namespace production_orders
