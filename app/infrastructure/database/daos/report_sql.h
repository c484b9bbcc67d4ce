#pragma once
// The statements of the reports, apart so that the benchmarks can run the
// very same text without the data access layer.

#include <QString>

namespace ReportSql {
// Parameters: from, to. Columns: id, name, quantity, total.
const QString& topSellingProducts();
// Parameters: the ids as one JSON list, from, to.
// Columns: date, invoice id, product name, quantity, price, total.
const QString& productSalesDetail();
// Parameters: the category id when filtered, then the threshold when low only.
// Columns: product name, category name, stock, cost.
QString currentStock(bool byCategory, bool lowStockOnly);
// Parameters: from, to. Columns: id, name, cost (0 when none), quantity, revenue.
const QString& profit();
// Parameters of each: from, to.
const QString& salesTotals();          // total, count
const QString& paymentMethodTotals();  // name, amount; in order of first payment
const QString& closingDifferences();   // overage, shortage (positive)
const QString& withdrawals();          // count, total (positive)
}  // namespace ReportSql
