/*
 * Turns a search text into a product list and a chosen row, using nothing but the arguments, so
 * the callers keep the results and the highlight. The list from resultsFor may be longer than the
 * rows on show: the highlight functions take the shown count, while submitted looks through the
 * whole list for exact matches.
 */
#include "presentation/screens/widgets/ventas/ventas_search_rules.h"

#include "core/format/format_helper.h"
#include "presentation/providers/catalogue/products_notifier.h"

namespace VentasSearchRules {

std::vector<ProductModel> resultsFor(const ProductsNotifier& products, const QString& text) {
    const QString query = text.trimmed();
    if (query.isEmpty()) return {};
    std::vector<ProductModel> found = products.search(query);
    // Inactive products stay in the catalogue screens, not at the till.
    std::erase_if(found, [](const ProductModel& product) { return !product.isActive; });
    return found;
}

int highlightAfter(int highlight, int shownRows) {
    if (shownRows <= 0) return -1;
    if (highlight < 0 || highlight >= shownRows) return 0;
    return highlight;
}

int moveHighlight(int highlight, int shownRows, int step) {
    if (shownRows <= 0) return highlight;
    if (highlight < 0 || highlight >= shownRows) return 0;
    // C++ keeps the sign in a remainder, hence the second addition: from row 0 of 8 with step -1,
    // -1 becomes 7; from row 7 with step +1, 8 becomes 0.
    return ((highlight + step) % shownRows + shownRows) % shownRows;
}

std::optional<std::size_t> submitted(const std::vector<ProductModel>& results, const QString& text, int highlight) {
    if (results.empty()) return std::nullopt;
    const QString code = text.trimmed();
    // Goes past the shown rows, so an exact barcode in the twelfth result still wins.
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].barcode && results[i].barcode->trimmed().compare(code, Qt::CaseInsensitive) == 0) return i;
    bool isNumber = false;
    // Leading zeros don't matter here: 0042 finds id 42, but only after no barcode equalled the
    // text as written.
    const qint64 id = code.toLongLong(&isNumber);
    if (isNumber)
        for (std::size_t i = 0; i < results.size(); ++i)
            if (results[i].id == id) return i;
    const int shown = std::min<int>(int(results.size()), kShownRows);
    if (highlight >= 0 && highlight < shown) return std::size_t(highlight);
    return 0;
}

StockLevel stockLevel(qint64 stock) {
    if (stock <= 0) return StockLevel::out;
    if (stock <= 3) return StockLevel::low;
    if (stock <= 7) return StockLevel::medium;
    return StockLevel::high;
}

QString stockText(qint64 stock) {
    return stock <= 0 ? QStringLiteral("Agotado") : QStringLiteral("Stock: %1").arg(stock);
}

QString pricePill(double price) { return FormatHelper::money(price, QStringLiteral("₡")); }

}  // namespace VentasSearchRules
