/*
 * Turns the catalogue, the calibration and the chosen lines into search results, dough figures,
 * ticket items and display texts, keeping no state of its own between calls. The search and the
 * prefill accept a product only when the mass type holds a coefficient with kilograms for it. The
 * calculation and the ticket skip pending lines, so a line without kilograms reaches neither the
 * figures nor the print. When there is nothing to give, the caller gets an empty optional, an
 * empty list or a count of what was left out.
 */
#include "presentation/screens/production/orders/new_production_order_rules.h"

#include "core/format/real_text.h"
#include "domain/production/production_numbers.h"

#include <QHash>
#include <algorithm>

namespace production_orders {

namespace {

bool alreadyAdded(const SelectedItems& lines, qint64 productId) {
    return std::any_of(lines.begin(), lines.end(),
                       [productId](const SelectedProductionItem& line) { return line.productId == productId; });
}

}  // namespace

std::vector<ProductSearchResult> searchProducts(const std::vector<ProductModel>& catalogue,
                                                const ProductionMassTypeCalibration& massType,
                                                const SelectedItems& lines, const QString& searchText) {
    std::vector<ProductSearchResult> results;
    // Lower-cased once here and compared with lower-cased names and barcodes, so case plays no
    // part in a match.
    const QString query = searchText.trimmed().toLower();
    if (query.isEmpty()) return results;
    for (const ProductModel& product : catalogue) {
        // Keeps a product to one line in the order; lineBreakdowns relies on that, since it stores
        // by product id.
        if (alreadyAdded(lines, product.id)) continue;
        const ProductionCoefficient* coefficient = massType.coefficientFor(product.id);
        if (!coefficient || !coefficient->coefficientKg) continue;
        // The query "12" finds the ids 12 and 120 but not 312, while a name or barcode may hold it
        // anywhere.
        const bool matches = product.name.toLower().contains(query) ||
                             (product.barcode && product.barcode->toLower().contains(query)) ||
                             QString::number(product.id).startsWith(query);
        if (!matches) continue;
        results.push_back({product, *coefficient});
        // Stops the scan at the limit, so the results are the first matches of the catalogue and
        // not the best ones.
        if (int(results.size()) == kMaxSearchResults) break;
    }
    return results;
}

int movedHighlight(int highlight, int resultCount, bool down) {
    // Must come before the clamp: with no results its upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (resultCount <= 0) return 0;
    // With 3 results, Down from 2 gives 3 and is held at 2; Up from 0 gives -1 and is held at 0,
    // so the highlight does not wrap round.
    return std::clamp(highlight + (down ? 1 : -1), 0, resultCount - 1);
}

std::optional<ProductionCalculationResult> calculateOrder(const ProductionCalibration* calibration,
                                                          const QString& massTypeId, const SelectedItems& lines) {
    if (!calibration || massTypeId.isEmpty()) return std::nullopt;
    std::vector<ProductionLineItem> pairs;
    for (const SelectedProductionItem& line : lines)
        if (!line.isPending()) pairs.push_back({line.productId, line.quantity});
    // An order with nothing but pending lines counts as having nothing to compute.
    if (pairs.empty()) return std::nullopt;
    try {
        return ProductionMassCalculator::shared().calculate(*calibration, pairs, massTypeId);
    } catch (const ProductionCalculationException&) {
        // Only the calculator's own exception becomes "no figures"; other exceptions pass on to
        // the caller.
        return std::nullopt;
    }
}

OrderPrefill prefillFromOrder(const ProductionOrderWithItems& order, const ProductionCalibration* calibration,
                              const std::vector<ProductModel>& catalogue) {
    OrderPrefill prefill;
    const ProductionMassTypeCalibration* massType =
        calibration ? calibration->massType(order.order.massTypeId) : nullptr;
    // Stays unset when the calibration or the mass type is gone; every item below then finds no
    // coefficient and is counted as removed.
    if (massType) prefill.massTypeId = massType->id;
    QHash<qint64, QString> names;
    // Indexed once so that each item finds its name without another pass over the catalogue.
    for (const ProductModel& product : catalogue) names.insert(product.id, product.name);
    for (const ProductionOrderItem& item : order.items) {
        const ProductionCoefficient* coefficient = massType ? massType->coefficientFor(item.productId) : nullptr;
        if (!coefficient || !coefficient->coefficientKg) {
            ++prefill.removed;
            continue;
        }
        SelectedProductionItem line;
        line.productId = item.productId;
        line.productName = names.value(item.productId, QStringLiteral("Producto #") + QString::number(item.productId));
        // The coefficient comes from the present calibration, while the quantity is the one stored
        // in the order, so the figures may differ from those of the first registration.
        line.coefficient = *coefficient;
        line.quantity = item.quantity;
        if (item.subProductBreakdownJson && !item.subProductBreakdownJson->isEmpty()) {
            try {
                line.breakdown = parseSubProductBreakdown(*item.subProductBreakdownJson);
            } catch (const std::exception&) {
                // A broken stored breakdown leaves the line with its quantity alone.
            }
        }
        prefill.lines.push_back(std::move(line));
    }
    return prefill;
}

QString removedItemsMessage(int removed) {
    if (removed <= 0) return {};
    if (removed == 1) return QStringLiteral("1 producto ya no está calibrado en esta masa y se quitó del pedido.");
    return QString::number(removed) +
           QStringLiteral(" productos ya no están calibrados en esta masa y se quitaron del pedido.");
}

std::optional<SubProductBreakdowns> lineBreakdowns(const SelectedItems& lines) {
    SubProductBreakdowns breakdowns;
    // Two lines with the same product id would share one entry, the later replacing the earlier.
    for (const SelectedProductionItem& line : lines)
        if (line.breakdown) breakdowns[line.productId] = *line.breakdown;
    if (breakdowns.empty()) return std::nullopt;
    return breakdowns;
}

std::vector<ProductionPrintItem> ticketItems(const SelectedItems& lines) {
    std::vector<ProductionPrintItem> items;
    for (const SelectedProductionItem& line : lines) {
        if (line.isPending()) continue;
        items.push_back({line.productName, line.quantity, line.coefficient.unit, line.breakdown,
                         line.coefficient.subProductQtyInline});
    }
    return items;
}

QString recommendedText(const std::optional<ProductionCalculationResult>& calculation) {
    return QString::number(calculation ? calculation->recommendedKg : 0.0, 'f', 2) + QStringLiteral(" kg");
}

QString breakdownLineText(const SubProductBreakdown& breakdown) {
    QStringList parts;
    for (const auto& [name, quantity] : breakdown)
        parts << capitalizeFirst(name) + QStringLiteral(": ") + formatProductionQuantity(quantity);
    return parts.join(QStringLiteral(" · "));
}

QString searchResultTitle(const ProductModel& product) {
    return product.name + QStringLiteral(" · #") + QString::number(product.id);
}

QString searchResultDetail(const ProductionCoefficient& coefficient) {
    // The fallback only avoids reading an empty optional; results from searchProducts do carry
    // kilograms.
    return realText(coefficient.coefficientKg.value_or(0)) + QStringLiteral(" kg / ") + coefficient.unit;
}

QString createProductText(const QString& searchText) {
    return QStringLiteral("Crear producto \"") + searchText.trimmed() + QLatin1Char('"');
}

}  // namespace production_orders
