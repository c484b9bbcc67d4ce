/*
 * Declares the insert and the two reads of sale lines, both reads keyed by the invoice's id.
 */
#pragma once
// The lines of a sale.

#include "domain/models/invoice_item_model.h"
#include "domain/models/sale_line.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/billing/invoice_items_row.h"

#include <vector>

class InvoiceItemDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Lines without a matching product are included under a fixed label.
    std::vector<SaleLine> getItemsWithProductName(qint64 invoiceId) const;
    // The stored rows, with the product's id only.
    std::vector<InvoiceItem> getItemsByInvoice(qint64 invoiceId) const;
    qint64 insertItemModel(const InvoiceItemModel& item) const;
};
