#pragma once
// Printing a stored sale's invoice: on the built-in device printer when the
// invoice printer is "Sunmi", else (or when the device fails) as a PDF handed
// to printSmart, with one more attempt 1.5 s later. Never throws: the sale is
// already stored when it prints.
//
//   co_await BillingPrinterHelper::printInvoice(this, symbol, invoice, lines, payments, design, settings);
//
// The statics run on the run's InvoicePrinter (invoicePrinterProvider of
// AppScope's context); tests override the provider with a recording one.

#include "core/providers/app_context.h"
#include "domain/models/billing_preview_model.h"
#include "domain/models/billing_settings_model.h"
#include "domain/models/invoice_model.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <nlohmann/json.hpp>
#include <vector>

// One invoice to print, as the sale screens hand it over.
struct InvoicePrintJob {
    // Where messages are shown while it is still there; none: no messages.
    QPointer<const QWidget> context{};
    QString currencySymbol{};
    InvoiceModel invoice{};
    // One map per line: "name", "quantity", "price", "total" (SaleLine::toJson).
    std::vector<nlohmann::ordered_json> items{};
    // One map per payment: "method" (the method's name), "amount".
    std::vector<nlohmann::ordered_json> payments{};
    BillingPreviewModel design{};
    // Only its printerName is read.
    BillingSettingsModel settings{};
};

class InvoicePrinter {
public:
    virtual ~InvoicePrinter() = default;
    // Never throws.
    virtual QCoro::Task<void> printInvoice(InvoicePrintJob job) = 0;
    // Lists the printers and lays out a throw-away invoice, so that the first
    // real print does not wait for a cold printing service. Never throws.
    virtual QCoro::Task<void> warmUp() = 0;
};

extern const Provider<InvoicePrinter> invoicePrinterProvider;

class BillingPrinterHelper {
public:
    static QCoro::Task<void> printInvoice(const QWidget* context, QString currencySymbol, InvoiceModel invoice,
                                          std::vector<nlohmann::ordered_json> items,
                                          std::vector<nlohmann::ordered_json> payments, BillingPreviewModel design,
                                          BillingSettingsModel settings);
    static QCoro::Task<void> warmUp();
};
