/*
 * Moves sale lines between callers and the item data access, which runs the queries; just the
 * plain read by invoice converts rows into models here.
 */
#include "infrastructure/domain/repositories/sales/invoice_item_repository.h"

#include "infrastructure/database/daos/invoice_item_dao.h"

qint64 InvoiceItemRepository::addItem(const InvoiceItemModel& item) { return _dao.insertItemModel(item); }

std::vector<InvoiceItemModel> InvoiceItemRepository::getItemsByInvoice(qint64 invoiceId) {
    std::vector<InvoiceItemModel> items;
    // Filled by position, so the order must follow the member order of InvoiceItemModel.
    for (const InvoiceItem& row : _dao.getItemsByInvoice(invoiceId))
        items.push_back({row.id, row.invoiceId, row.productId, row.quantity, row.price, row.total});
    return items;
}

std::vector<SaleLine> InvoiceItemRepository::getItemsWithProductName(qint64 invoiceId) {
    return _dao.getItemsWithProductName(invoiceId);
}
