#pragma once
// The lines of stored sales.

#include "domain/models/invoice_item_model.h"
#include "domain/models/sale_line.h"

#include <vector>

class InvoiceItemDao;

class InvoiceItemRepository {
public:
    explicit InvoiceItemRepository(InvoiceItemDao& dao) : _dao(dao) {}
    virtual ~InvoiceItemRepository() = default;

    qint64 addItem(const InvoiceItemModel& item);
    virtual std::vector<InvoiceItemModel> getItemsByInvoice(qint64 invoiceId);
    // "Desconocido" for a product that no longer exists.
    virtual std::vector<SaleLine> getItemsWithProductName(qint64 invoiceId);

private:
    InvoiceItemDao& _dao;
};
