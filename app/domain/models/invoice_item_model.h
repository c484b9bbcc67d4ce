#pragma once

#include <QtGlobal>

struct InvoiceItemModel {
    qint64 id = 0;  // 0 for a line not stored yet
    qint64 invoiceId = 0;
    qint64 productId = 0;
    qint64 quantity = 0;
    double price = 0.0;  // unit price
    double total = 0.0;
};
