/*
 * Supplies the SQL text of the reports, with placeholders that callers must bind in order. Fixed
 * statements are built once and returned by reference, while the stock statement is put together
 * on each call. Sales figures count active invoices only, and every date range includes both of
 * its ends.
 */
#include "infrastructure/database/daos/report_sql.h"

namespace ReportSql {

// Ranks by units sold, not by money. Grouping by id keeps two products with the same name apart.
const QString& topSellingProducts() {
    static const QString sql = QStringLiteral(
        "SELECT p.id, p.name, COALESCE(SUM(ii.quantity), 0), COALESCE(SUM(ii.total), 0.0) "
        "FROM invoice_items ii "
        "INNER JOIN products p ON p.id = ii.product_id "
        "INNER JOIN invoices i ON i.id = ii.invoice_id "
        "WHERE i.date BETWEEN ? AND ? AND i.status = 'active' "
        "GROUP BY p.id ORDER BY SUM(ii.quantity) DESC LIMIT 10");
    return sql;
}

// One row for each invoice line, without summing. json_each unpacks the list, so a single
// placeholder serves however many ids there are.
const QString& productSalesDetail() {
    static const QString sql = QStringLiteral(
        "SELECT i.date, i.id, p.name, ii.quantity, ii.price, ii.total "
        "FROM invoice_items ii "
        "INNER JOIN invoices i ON i.id = ii.invoice_id "
        "INNER JOIN products p ON p.id = ii.product_id "
        "WHERE ii.product_id IN (SELECT value FROM json_each(?)) "
        "AND i.date BETWEEN ? AND ? AND i.status = 'active' "
        "ORDER BY i.date DESC");
    return sql;
}

QString currentStock(bool byCategory, bool lowStockOnly) {
    QString sql = QStringLiteral(
        "SELECT p.name, c.name, p.stock, p.cost FROM products p "
        "LEFT OUTER JOIN categories c ON c.id = p.category_id");
    // The category placeholder precedes the threshold, and the caller has to add its values in the
    // same order.
    if (byCategory && lowStockOnly)
        sql += QStringLiteral(" WHERE p.category_id = ? AND p.stock <= ?");
    else if (byCategory)
        sql += QStringLiteral(" WHERE p.category_id = ?");
    else if (lowStockOnly)
        sql += QStringLiteral(" WHERE p.stock <= ?");
    return sql + QStringLiteral(" ORDER BY p.name ASC");
}

// The cost comes from the product as it is now, so changing it also changes the profit shown for
// past ranges. Products without sales in the range do not appear.
const QString& profit() {
    static const QString sql = QStringLiteral(
        "SELECT p.id, p.name, COALESCE(p.cost, 0.0), COALESCE(SUM(ii.quantity), 0), COALESCE(SUM(ii.total), 0.0) "
        "FROM invoice_items ii "
        "INNER JOIN products p ON p.id = ii.product_id "
        "INNER JOIN invoices i ON i.id = ii.invoice_id "
        "WHERE i.date BETWEEN ? AND ? AND i.status = 'active' "
        "GROUP BY p.id ORDER BY SUM(ii.total) DESC");
    return sql;
}

// Without GROUP BY there is exactly one row, which holds 0.0 and 0 when no invoice matches.
const QString& salesTotals() {
    static const QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(total), 0.0), COUNT(*) FROM invoices "
        "WHERE date BETWEEN ? AND ? AND status = 'active'");
    return sql;
}

const QString& paymentMethodTotals() {
    // Methods of the same name share one entry.
    static const QString sql = QStringLiteral(
        "SELECT m.name, SUM(pay.amount) FROM payments pay "
        "INNER JOIN invoices i ON i.id = pay.invoice_id "
        "INNER JOIN payment_methods m ON m.id = pay.method_id "
        "WHERE i.date BETWEEN ? AND ? AND i.status = 'active' "
        "GROUP BY m.name ORDER BY MIN(pay.id)");
    return sql;
}

// Overages and shortages are summed apart so they do not cancel out. Differences of 5, -3 and 2
// give 7 and 3.
const QString& closingDifferences() {
    static const QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN difference > 0 THEN difference ELSE 0.0 END), 0.0), "
        "COALESCE(SUM(CASE WHEN difference < 0 THEN -difference ELSE 0.0 END), 0.0) "
        "FROM fiscal_closure_details WHERE created_at BETWEEN ? AND ?");
    return sql;
}

const QString& withdrawals() {
    static const QString sql = QStringLiteral(
        "SELECT COUNT(*), COALESCE(SUM(ABS(amount)), 0.0) FROM cash_movements "
        "WHERE created_at BETWEEN ? AND ? AND type = 'withdraw'");
    return sql;
}

}  // namespace ReportSql
