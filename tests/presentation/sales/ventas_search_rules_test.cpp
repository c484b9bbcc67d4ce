// The sales screen's rules apart from its widgets: the search highlight and
// which row Enter adds, the stock badge, the grid's columns and numeric
// names, the header's number, the checkout label and the width split.

#include "presentation/screens/widgets/ventas/ventas_search_rules.h"
#include "presentation/screens/ventas/ventas_screen.h"
#include "presentation/screens/widgets/ventas/checkout_button.h"
#include "presentation/screens/widgets/ventas/ventas_header.h"
#include "presentation/screens/widgets/ventas/ventas_product_grid.h"

#include <gtest/gtest.h>

using namespace VentasSearchRules;

namespace {

ProductModel item(qint64 id, const char* name, const char* barcode = nullptr) {
    ProductModel product;
    product.id = id;
    product.name = QString::fromUtf8(name);
    if (barcode) product.barcode = QString::fromUtf8(barcode);
    return product;
}

}  // namespace

TEST(VentasSearchRules, HighlightFollowsResultsAndWrapsAround) {
    struct Case {
        int highlight;
        int shown;
        int afterResults;
        int down;
        int up;
    };
    const Case cases[] = {
        {-1, 0, -1, -1, -1},  // no rows: nothing moves
        {-1, 8, 0, 0, 0},     // from none the first row
        {2, 8, 2, 3, 1},      // kept while it points at a row
        {2, 2, 0, 0, 0},      // the third row is gone: the first
        {7, 8, 7, 0, 6},      // down from the last wraps to the first
        {0, 8, 0, 1, 7},      // up from the first wraps to the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.highlight << " of " << c.shown);
        EXPECT_EQ(highlightAfter(c.highlight, c.shown), c.afterResults);
        EXPECT_EQ(moveHighlight(c.highlight, c.shown, +1), c.down);
        EXPECT_EQ(moveHighlight(c.highlight, c.shown, -1), c.up);
    }
}

TEST(VentasSearchRules, EnterPrefersAnExactCodeThenAnExactIdThenTheHighlight) {
    const std::vector<ProductModel> results = {item(7501, "Galleta"), item(750, "Pan 750"), item(12, "Queso", "7750"),
                                               item(13, "Leche", "750")};
    struct Case {
        QString text;
        int highlight;
        std::optional<std::size_t> chosen;
    };
    const Case cases[] = {
        {"750", 0, 3},     // the barcode 750 over the id 750 and the highlight
        {" 7750 ", 1, 2},  // a scanner's code, blanks aside
        {"7501", 3, 0},    // an exact id over the highlight
        {"75", 1, 1},      // no exact match: the highlighted row
        {"75", 9, 0},      // a highlight outside the shown rows: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(submitted(results, c.text, c.highlight), c.chosen);
    }
    EXPECT_EQ(submitted({}, "750", 0), std::nullopt);
}

TEST(VentasSearchRules, StockBadgeAndPricePill) {
    const std::tuple<qint64, const char*, StockLevel> cases[] = {
        {-2, "Agotado", StockLevel::out},  {0, "Agotado", StockLevel::out},     {1, "Stock: 1", StockLevel::low},
        {3, "Stock: 3", StockLevel::low},  {4, "Stock: 4", StockLevel::medium}, {7, "Stock: 7", StockLevel::medium},
        {8, "Stock: 8", StockLevel::high},
    };
    for (const auto& [stock, text, level] : cases) {
        EXPECT_EQ(stockText(stock), QString::fromUtf8(text)) << stock;
        EXPECT_EQ(stockLevel(stock), level) << stock;
    }
    EXPECT_EQ(pricePill(1234.5), QStringLiteral("₡1,234.50"));
    EXPECT_EQ(pricePill(2300), QStringLiteral("₡2,300.00"));
}

TEST(VentasSearchRules, GridColumnsNumericNamesAndFavourites) {
    for (const auto& [width, columns] :
         std::vector<std::pair<int, int>>{{0, 2}, {279, 2}, {280, 2}, {700, 5}, {2000, 8}})
        EXPECT_EQ(VentasProductGrid::columnsFor(width), columns) << width;
    for (const auto& [name, numeric] : std::vector<std::pair<QString, bool>>{
             {"500", true}, {"2.5", true}, {" 12 ", true}, {"Pan", false}, {"500 g", false}, {"", false}})
        EXPECT_EQ(VentasProductGrid::isNumericName(name), numeric) << name.toStdString();
    ProductModel inactive = item(1, "Viejo");
    inactive.isFavorite = true;
    inactive.isActive = false;
    ProductModel favourite = item(2, "Pan");
    favourite.isFavorite = true;
    const auto favourites = VentasProductGrid::favouritesOf({inactive, item(3, "Leche"), favourite});
    ASSERT_EQ(favourites.size(), 1u);
    EXPECT_EQ(favourites[0].id, 2);
}

TEST(VentasSearchRules, HeaderNumberCheckoutLabelAndWidthSplit) {
    EXPECT_EQ(VentasHeader::invoiceNumberText(1), "#000001");
    EXPECT_EQ(VentasHeader::invoiceNumberText(42), "#000042");
    EXPECT_EQ(VentasHeader::invoiceNumberText(2000000), "#2000000");
    EXPECT_EQ(CheckoutButton::labelFor(1500), QStringLiteral("COBRAR ₡1500.00"));
    EXPECT_EQ(CheckoutButton::labelFor(1234567.891), QStringLiteral("COBRAR ₡1234567.89"));
    EXPECT_EQ(VentasScreen::widthSplit(1024), std::make_pair(7, 3));
    EXPECT_EQ(VentasScreen::widthSplit(1023), std::make_pair(6, 4));
}
