#pragma once
// The sale invoice on the built-in receipt printer, line by line, after
// SunmiPrinterService::initPrinter answered true. Nothing is caught: a
// failing device operation stops the ticket and reaches the caller, which
// falls back to the PDF.

#include "domain/models/billing_preview_model.h"
#include "domain/models/invoice_model.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

class SunmiPrinterService;

class SunmiInvoiceTemplate {
public:
    // Lines carry their values under "prod"/"name", "cant"/"quantity",
    // "precio"/"price" (the first form wins) and "total"; payments under
    // "method".
    static QCoro::Task<void> printInvoice(SunmiPrinterService& printer, QString currencySymbol, InvoiceModel invoice,
                                          std::vector<nlohmann::ordered_json> items, BillingPreviewModel design,
                                          std::vector<nlohmann::ordered_json> payments);

private:
    static QString _getPaymentMethodsString(const std::vector<nlohmann::ordered_json>& payments);
};
