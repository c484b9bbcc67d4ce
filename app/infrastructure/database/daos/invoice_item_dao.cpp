/*
 * Stores the lines of a sale and reads them by invoice, as plain rows or as display lines with the
 * product's name. The display version joins the products table at reading time, so it shows the
 * product's present name, while quantity, price and total are those stored with the line.
 */
#include "infrastructure/database/daos/invoice_item_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/optional_text.h"

std::vector<SaleLine> InvoiceItemDao::getItemsWithProductName(qint64 invoiceId) const {
    // The outer join keeps lines whose product row is gone, so the listed totals still cover the
    // whole sale.
    static const QString sql = QStringLiteral(
        "SELECT p.name, ii.quantity, ii.price, ii.total FROM invoice_items ii "
        "LEFT OUTER JOIN products p ON p.id = ii.product_id WHERE ii.invoice_id = ?");
    std::vector<SaleLine> lines;
    database().connection().query(sql, {invoiceId}, [&](const ResultRow& row) {
        const Statement& s = row.statement();
        // The values are read by position, so their order must follow the SELECT list.
        lines.push_back(
            {optionalText(s, 0).value_or(QStringLiteral("Desconocido")), s.intAt(1), s.realAt(2), s.realAt(3)});
    });
    return lines;
}

std::vector<InvoiceItem> InvoiceItemDao::getItemsByInvoice(qint64 invoiceId) const {
    return database().invoiceItems().select(QStringLiteral("WHERE invoice_id = ?"), {invoiceId});
}

qint64 InvoiceItemDao::insertItemModel(const InvoiceItemModel& item) const {
    InvoiceItemsCompanion values;
    values.invoiceId = item.invoiceId;
    values.productId = item.productId;
    values.quantity = item.quantity;
    values.price = item.price;
    values.total = item.total;
    return database().invoiceItems().insert(values);
}
