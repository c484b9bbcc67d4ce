/*
 * Turns the result rows of each report into a `ReportTable` made wholly of text, ready for any
 * output. Every builder sets title, creation stamp, column headings and period, then adds one row
 * per record in the order given, without sorting or filtering. The small formatters above the
 * builders are shared, so equal kinds of values read alike in all tables. The cells of a row are
 * matched to the headings by position alone, so a column must be added or moved in both places.
 */
#include "presentation/screens/reports/panels/report_table_exports.h"

#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"
#include "domain/models/inventory_stock_filters.h"
#include "presentation/utils/currency_format.h"

QString generatedSubtitle(const QDateTime& at) {
    return QStringLiteral("Generado el ") + LocaleFormat::date(at, DatePatterns::kStampSeconds);
}

// Shows days only, so the times of day in the two ends do not appear.
QString rangePeriod(const QDateTime& start, const QDateTime& end) {
    const QString day = DatePatterns::kDay;
    return LocaleFormat::date(start, day) + QStringLiteral(" - ") + LocaleFormat::date(end, day);
}

QString stockPeriod(const InventoryStockFilters& filters, const std::optional<QString>& category, const QDateTime& at) {
    return QStringLiteral("Stock al ") + reportDateTime(at) + QStringLiteral(" · ") +
           (category ? QStringLiteral("Categoría: ") + *category : QStringLiteral("Todas las categorías")) +
           QStringLiteral(" · Umbral bajo: ") + plainCount(filters.threshold) + QStringLiteral(" · ") +
           (filters.lowStockOnly ? QStringLiteral("Solo stock bajo") : QStringLiteral("Todos los productos"));
}

// No grouping marks, whatever the locale: 12500 stays "12500".
QString plainCount(qint64 value) { return QString::number(value); }

QString exportAmount(double amount) { return FormatHelper::plainAmount(amount); }

QString shownAmount(double amount) { return formatCurrencyForCode(QString(), amount, false); }

QString reportDateTime(const QDateTime& at) { return LocaleFormat::date(at, DatePatterns::kDayTime); }

// Rounded to a whole number first, since `plainCount` takes an integer and a plain conversion
// would cut the fraction off.
QString wholePercent(double percent) { return plainCount(Money::roundToWhole(percent)) + u'%'; }

// The sign comes from the movement's type, not from its quantity, which is expected without a
// sign. A quantity of 3 reads "+3" for a type that raises the stock and "-3" for every other type.
QString signedQuantity(const StockMovementModel& movement) {
    return (movement.type.increasesStock() ? QStringLiteral("+") : QStringLiteral("-")) + plainCount(movement.quantity);
}

// The "#" column is the place in the vector, starting at 1, so the caller must pass the products
// already ranked.
ReportTable topSellingTable(const std::vector<TopSellingProductModel>& products, const QDateTime& at,
                            const QString& period) {
    ReportTable table{
        QStringLiteral("Productos Más Vendidos"),
        generatedSubtitle(at),
        {QStringLiteral("#"), QStringLiteral("Producto"), QStringLiteral("Cantidad"), QStringLiteral("Ingresos")},
        {},
        period};
    // The cast is there because Qt containers count with a signed type and the standard ones with
    // an unsigned type.
    table.rows.reserve(qsizetype(products.size()));
    int position = 0;
    for (const TopSellingProductModel& product : products)
        table.rows.push_back(
            {plainCount(++position), product.productName, plainCount(product.quantity), exportAmount(product.total)});
    return table;
}

ReportTable productSalesTable(const std::vector<ProductSaleDetailModel>& lines, int chosenCount, const QDateTime& at,
                              const QString& period) {
    // `chosenCount` is the number of products picked, not of lines. A single product is named
    // after the first line; with no lines there is no name to take, so the counted title is used.
    // Three products give "Ventas de 3 productos" however many lines they sold.
    const QString title = chosenCount == 1 && !lines.empty()
                              ? QStringLiteral("Ventas de ") + lines.front().productName
                              : QStringLiteral("Ventas de %1 productos").arg(chosenCount);
    ReportTable table{title,
                      generatedSubtitle(at),
                      {QStringLiteral("Fecha"), QStringLiteral("Producto"), QStringLiteral("Factura"),
                       QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Total")},
                      {},
                      period};
    table.rows.reserve(qsizetype(lines.size()));
    for (const ProductSaleDetailModel& line : lines)
        table.rows.push_back({reportDateTime(line.date), line.productName,
                              QStringLiteral("#") + plainCount(line.invoiceId), plainCount(line.quantity),
                              exportAmount(line.price), exportAmount(line.total)});
    return table;
}

ReportTable inventoryStockTable(const std::vector<InventoryStockItemModel>& items, const QDateTime& at,
                                const QString& period) {
    ReportTable table{QStringLiteral("Reporte de Inventario"),
                      generatedSubtitle(at),
                      {QStringLiteral("Producto"), QStringLiteral("Categoría"), QStringLiteral("Stock"),
                       QStringLiteral("Costo"), QStringLiteral("Valor"), QStringLiteral("Estado")},
                      {},
                      period};
    table.rows.reserve(qsizetype(items.size()));
    for (const InventoryStockItemModel& item : items) {
        // A product without a cost counts as 0, so both its cost and its value show as zero. The
        // value is worked out from the unformatted cost: 2.5 with 4 in stock gives 10.
        const double cost = item.cost.value_or(0.0);
        table.rows.push_back({item.productName, item.categoryName.value_or(QStringLiteral("—")), plainCount(item.stock),
                              exportAmount(cost), exportAmount(cost * double(item.stock)),
                              item.isLowStock ? QStringLiteral("Bajo stock") : QStringLiteral("OK")});
    }
    return table;
}

// A movement without a product name gets an empty cell, which keeps the later columns in place.
// The last column is the stock recorded with the movement, not a balance added up here.
ReportTable kardexTable(const std::vector<StockMovementModel>& movements, const QDateTime& at, const QString& period) {
    ReportTable table{QStringLiteral("Kardex de Inventario"),
                      generatedSubtitle(at),
                      {QStringLiteral("Fecha"), QStringLiteral("Producto"), QStringLiteral("Tipo"),
                       QStringLiteral("Cantidad"), QStringLiteral("Stock resultante")},
                      {},
                      period};
    table.rows.reserve(qsizetype(movements.size()));
    for (const StockMovementModel& movement : movements)
        table.rows.push_back({reportDateTime(movement.createdAt), movement.productName.value_or(QString()),
                              movement.type.label(), signedQuantity(movement), plainCount(movement.newStock)});
    return table;
}

// Profit is worked out here as revenue less cost, so 100 and 60 give 40, and a cost above the
// revenue gives a negative amount. The margin comes from the item itself and is shown as a whole
// percentage.
ReportTable profitTable(const std::vector<ProfitReportItemModel>& items, const QDateTime& at, const QString& period) {
    ReportTable table{QStringLiteral("Utilidad / Margen"),
                      generatedSubtitle(at),
                      {QStringLiteral("Producto"), QStringLiteral("Unidades"), QStringLiteral("Ingresos"),
                       QStringLiteral("Costo"), QStringLiteral("Utilidad"), QStringLiteral("Margen")},
                      {},
                      period};
    table.rows.reserve(qsizetype(items.size()));
    for (const ProfitReportItemModel& item : items)
        table.rows.push_back({item.productName, plainCount(item.quantity), exportAmount(item.revenue),
                              exportAmount(item.cost), exportAmount(item.revenue - item.cost),
                              wholePercent(item.marginPercent())});
    return table;
}
