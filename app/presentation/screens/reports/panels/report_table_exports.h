#pragma once
// The tables the report panels hand to the table report output, built from
// the rows a panel shows: amounts with two decimals, a point and no grouping;
// dates as "dd/MM/yyyy HH:mm"; the subtitle with the moment of the build.

#include "domain/models/inventory_stock_item_model.h"
#include "domain/models/product_sale_detail_model.h"
#include "domain/models/profit_report_item_model.h"
#include "domain/models/stock_movement_model.h"
#include "domain/models/top_selling_product_model.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include <optional>

struct InventoryStockFilters;

struct ReportTable {
    QString title;
    QString subtitle;
    QStringList headers;
    QList<QStringList> rows;
    // What the rows were computed over: the range, or the stock filter.
    QString period{};
};

// "Generado el 2026-03-14 10:00:05".
QString generatedSubtitle(const QDateTime& at);
// "01/03/2026 - 14/03/2026": both days of a report's range.
QString rangePeriod(const QDateTime& start, const QDateTime& end);
// The current stock's filter: "Stock al 14/03/2026 10:00 · Todas las
// categorías · Umbral bajo: 5 · Todos los productos" (or "Solo stock bajo").
QString stockPeriod(const InventoryStockFilters& filters, const std::optional<QString>& category, const QDateTime& at);
// "1234.50".
QString exportAmount(double amount);
// "1,234.50": an amount on a panel, without the currency symbol.
QString shownAmount(double amount);
// A whole number in plain digits, no grouping: "1234", "-3".
QString plainCount(qint64 value);
// "dd/MM/yyyy HH:mm".
QString reportDateTime(const QDateTime& at);
// The percentage with no decimals, halves away from zero, then "%".
QString wholePercent(double percent);

// "+" for a movement that adds stock, "-" for one that takes it, then the quantity.
QString signedQuantity(const StockMovementModel& movement);

// `at`: when the table is made (the subtitle); `period`: what it covers.
ReportTable topSellingTable(const std::vector<TopSellingProductModel>& products, const QDateTime& at,
                            const QString& period = {});
// Titled by the one chosen product's name, or by how many were chosen.
ReportTable productSalesTable(const std::vector<ProductSaleDetailModel>& lines, int chosenCount, const QDateTime& at,
                              const QString& period = {});
ReportTable inventoryStockTable(const std::vector<InventoryStockItemModel>& items, const QDateTime& at,
                                const QString& period = {});
ReportTable kardexTable(const std::vector<StockMovementModel>& movements, const QDateTime& at,
                        const QString& period = {});
ReportTable profitTable(const std::vector<ProfitReportItemModel>& items, const QDateTime& at,
                        const QString& period = {});
