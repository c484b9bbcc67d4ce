#pragma once

struct InvoiceItemModel {
    int id = 0;  // 0 for a line not stored yet
    int invoiceId = 0;
    int productId = 0;
    int quantity = 0;
    double price = 0.0;  // unit price
    double total = 0.0;
};
