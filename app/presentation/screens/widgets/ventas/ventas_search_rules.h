#pragma once
// What the sales search lists and which row a key picks, apart from the
// widgets: at most 8 rows of the active products that match, a highlight
// that survives new results while it still points at a row, and Enter
// preferring an exact barcode, then an exact id, over the highlighted row,
// so that a scanner read adds the product it names.

#include "domain/models/product_model.h"

#include <QString>
#include <optional>
#include <vector>

class ProductsNotifier;

namespace VentasSearchRules {

inline constexpr int kShownRows = 8;

// The active products matching the trimmed text, in catalogue order; none
// for a blank text.
std::vector<ProductModel> resultsFor(const ProductsNotifier& products, const QString& text);

// The highlight once the results changed: -1 without rows, 0 when it points
// at no shown row, else where it was.
int highlightAfter(int highlight, int shownRows);
// Arrow keys: nothing without rows, 0 from outside, else one step with
// wrap-around.
int moveHighlight(int highlight, int shownRows, int step);
// The result Enter adds: an exact barcode match, then an exact id match,
// then the highlighted shown row, else the first; none without results.
std::optional<std::size_t> submitted(const std::vector<ProductModel>& results, const QString& text, int highlight);

enum class StockLevel { out, low, medium, high };
StockLevel stockLevel(qint64 stock);
// "Agotado", or "Stock: " and the number.
QString stockText(qint64 stock);
// "₡" and the price as every other amount ("₡2,300.00"), whatever the
// configured currency.
QString pricePill(double price);

}  // namespace VentasSearchRules
