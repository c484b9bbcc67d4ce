/*
 * Collects a stored invoice, its lines and its payments, turns the last two into JSON and passes
 * them to the billing printer with the current settings and design. Missing settings, design or
 * invoice each end the work early with a toast. The data is gathered before the single wait, and
 * one try block covers reading and printing alike, so their exceptions share one log entry and one
 * message.
 */
#include "presentation/screens/widgets/home/invoice_reprint_service.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "domain/models/app_currency.h"
#include "domain/printer_name.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/home/home_screen_deps.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <nlohmann/json.hpp>

namespace InvoiceReprintService {

// A null context is accepted and shows nothing, which lets callers pass a QPointer whose widget
// has gone.
void _showError(const QWidget* context, const QString& text) {
    if (context) Toast::showMessage(context, text, ToastKind::error);
}

QCoro::Task<void> reprint(const QWidget* context, qint64 invoiceId, HomeScreenDeps deps) {
    // The screen can be closed while the printing is awaited; the QPointer then turns null and the
    // catch block skips its toast.
    QPointer<const QWidget> screen(context);
    try {
        const BillingSettingsModel* settings = deps.billingSettings.get().state().value();
        if (!settings) {
            _showError(screen, QStringLiteral("No hay configuración de facturación."));
            co_return;
        }
        const BillingPreviewModel* design = deps.billingPreview.get().state().value();
        if (!design) {
            _showError(screen, QStringLiteral("No hay configuración visual de factura."));
            co_return;
        }
        const std::optional<InvoiceModel> invoice = deps.invoiceRepository.get().getInvoiceById(invoiceId);
        if (!invoice) {
            _showError(screen, QStringLiteral("No se encontró la factura."));
            co_return;
        }
        std::vector<nlohmann::ordered_json> lines;
        for (const SaleLine& line : deps.invoiceItemRepository.get().getItemsWithProductName(invoiceId))
            lines.push_back(line.toJson());

        // A reprint right after the panel opened finds no payments cached yet;
        // the sale was paid all the same.
        const std::vector<PaymentModel>* cached = deps.payments.get().state().of(invoiceId);
        // Null means the payments are not cached and leads to the repository. A cached empty list
        // counts as an answer and is not looked up again.
        const std::vector<PaymentModel> payments =
            cached ? *cached : deps.paymentRepository.get().getPaymentsByInvoice(invoiceId);
        const PaymentMethodState& methods = deps.paymentMethods.get().state();
        std::vector<nlohmann::ordered_json> paid;
        // A method whose name is not known is printed as Efectivo, so a payment is never dropped
        // from the receipt and the amounts still add up.
        for (const PaymentModel& payment : payments)
            paid.push_back(
                {{"method", methods.nameOf(payment.methodId).value_or(QStringLiteral("Efectivo")).toStdString()},
                 {"amount", payment.amount}});

        // Settings that have not loaded give a null pointer here, and the symbol then falls back
        // to that of CRC.
        const GeneralSettingsModel* general = deps.generalSettings.get().state().value();
        const QString symbol = AppCurrencies::byCode(general ? general->currencyCode : QStringLiteral("CRC")).symbol;

        // Without a printer nothing comes out, and the cashier asked for paper.
        if (isNoPrinter(settings->printerName) && screen)
            Toast::showMessage(screen,
                               QStringLiteral("Seleccione una impresora de facturas en Ajustes para reimprimir."),
                               ToastKind::warning);
        // The lines and payments are moved into the call and must not be read after it.
        auto printing = BillingPrinterHelper::printInvoice(screen, symbol, *invoice, std::move(lines), std::move(paid),
                                                           *design, *settings);
        // Awaited inside the try, so a failure during printing reaches the catch block below as
        // well.
        co_await std::move(printing);
    } catch (const std::exception& error) {
        const QString message = exceptionMessage(error);
        LogSink::debug(QStringLiteral("❌ Error al reimprimir: ") + message);
        _showError(screen, QStringLiteral("Error al reimprimir: ") + message);
    }
}

}  // namespace InvoiceReprintService
