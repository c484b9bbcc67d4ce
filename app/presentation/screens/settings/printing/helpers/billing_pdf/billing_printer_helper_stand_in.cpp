// Until the invoice documents arrive: the helper's statics forward to the
// run's InvoicePrinter, which by default prints nothing and says so in the
// log. Tests replace invoicePrinterProvider with a recording printer.

#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"

#include "core/log_sink.h"
#include "presentation/app_scope.h"

namespace {

// Lets the sale flow run to its end without a printer: both methods complete without suspending.
class InvoicePrinterStandIn final : public InvoicePrinter {
public:
    QCoro::Task<void> printInvoice(InvoicePrintJob job) override {
        LogSink::log(QStringLiteral("Factura #%1 no impresa: la impresión de facturas aún no está disponible.")
                         .arg(job.invoice.id));
        // Makes the body a coroutine; without it the function would have to return a Task object
        // itself.
        co_return;
    }
    QCoro::Task<void> warmUp() override { co_return; }
};

}  // namespace

// Defines the same provider and statics as billing_printer_helper.cpp, so a program can link one
// of the two but not both.
const Provider<InvoicePrinter> invoicePrinterProvider{
    "invoicePrinterProvider", [](AppContext&) { return std::make_shared<InvoicePrinterStandIn>(); }};

QCoro::Task<void> BillingPrinterHelper::printInvoice(const QWidget* context, QString currencySymbol,
                                                     InvoiceModel invoice, std::vector<nlohmann::ordered_json> items,
                                                     std::vector<nlohmann::ordered_json> payments,
                                                     BillingPreviewModel design, BillingSettingsModel settings) {
    InvoicePrintJob job;
    // The raw pointer becomes a QPointer, so the job sees null if the widget is destroyed while
    // printing.
    job.context = context;
    job.currencySymbol = std::move(currencySymbol);
    job.invoice = std::move(invoice);
    job.items = std::move(items);
    job.payments = std::move(payments);
    job.design = std::move(design);
    job.settings = std::move(settings);
    // The printer is used by reference, so the provider must keep it alive until the awaited task
    // ends.
    auto printing = AppScope::context().read(invoicePrinterProvider).printInvoice(std::move(job));
    co_await std::move(printing);
}

// Completes at once with the default printer; a printer put in its place by an override is awaited
// to its end.
QCoro::Task<void> BillingPrinterHelper::warmUp() {
    auto warming = AppScope::context().read(invoicePrinterProvider).warmUp();
    co_await std::move(warming);
}
