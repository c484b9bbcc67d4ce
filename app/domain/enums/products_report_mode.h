#pragma once
// What the products report shows: the top sellers, or the sale lines of
// chosen products; in this order.

#include <QString>

enum class ProductsReportMode { topSelling, singleProduct };

inline QString productsReportModeLabel(ProductsReportMode mode) {
    return mode == ProductsReportMode::topSelling ? QStringLiteral("Más vendidos")
                                                  : QStringLiteral("Productos específicos");
}
