/*
 * Gives the sale screens static calls that find the current InvoicePrinter through AppScope and
 * await it. The provider builds a BillingInvoicePrinter from the context's services, and
 * runPrinter turns a missing scope or a failed construction into null, on which both statics
 * finish quietly.
 */
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "platform/printing.h"
#include "presentation/app_scope.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/printing/device_printer_providers.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_invoice_printer.h"

#include <QDebug>
#include <nlohmann/json.hpp>

// No log function is passed, so the printer's constructor installs its default, which writes to
// both the console and the local log.
const Provider<InvoicePrinter> invoicePrinterProvider{
    "invoicePrinterProvider", [](AppContext& context) -> std::shared_ptr<InvoicePrinter> {
        return std::make_shared<BillingInvoicePrinter>(context.read(sunmiPrinterServiceProvider),
                                                       context.read(timersProvider), context.read(clockProvider),
                                                       context.read(pluginRegistryProvider).get<platform::Printing>());
    }};

namespace {

// The pointer is borrowed and the callers keep it across a co_await, so the provider's printer
// must stay alive until the task ends. Null means there is nothing to print with; an exception is
// logged here, a missing scope is not.
InvoicePrinter* runPrinter() {
    if (!AppScope::isSet()) return nullptr;
    try {
        return &AppScope::context().read(invoicePrinterProvider);
    } catch (const std::exception& error) {
        const QString line = QStringLiteral("❌ [Print] Sin servicio de impresión: ") + exceptionMessage(error);
        LogSink::debug(line);
        LogSink::log(line);
        return nullptr;
    }
}

}  // namespace

QCoro::Task<void> BillingPrinterHelper::printInvoice(const QWidget* context, QString currencySymbol,
                                                     InvoiceModel invoice, std::vector<nlohmann::ordered_json> items,
                                                     std::vector<nlohmann::ordered_json> payments,
                                                     BillingPreviewModel design, BillingSettingsModel settings) {
    InvoicePrinter* printer = runPrinter();
    if (!printer) co_return;
    // Values follow the member order of InvoicePrintJob. Items and payments have the same type, so
    // swapping them would still compile and would print the payments as lines.
    InvoicePrintJob job{
        context,           std::move(currencySymbol), std::move(invoice), std::move(items), std::move(payments),
        std::move(design), std::move(settings)};
    auto printing = printer->printInvoice(std::move(job));
    co_await printing;
}

QCoro::Task<void> BillingPrinterHelper::warmUp() {
    InvoicePrinter* printer = runPrinter();
    if (!printer) co_return;
    auto warming = printer->warmUp();
    co_await warming;
}
