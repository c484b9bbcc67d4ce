/*
 * Prints the receipt of a stored sale, if the settings and the cashier's choice ask for it. The
 * invoice and its lines are read back from the repositories by id, while the payments come from
 * the dialog's result and are turned into printable rows first. A missing piece ends the routine
 * early, and standard exceptions are logged here instead of reaching the checkout, whose sale is
 * already stored.
 */
#include "presentation/screens/widgets/ventas/checkout_printer_service.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "domain/models/app_currency.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <nlohmann/json.hpp>

namespace CheckoutPrinterService {

// One row per entry, in the order given: two payments with the same method stay two rows.
std::vector<nlohmann::ordered_json> printedPayments(const std::vector<PaymentEntry>& entries,
                                                    const PaymentMethodState& methods) {
    std::vector<nlohmann::ordered_json> paid;
    for (const PaymentEntry& entry : entries) {
        // No method has the credit entry's id: it prints as what it is.
        QString method;
        // A credit entry prints its own name, or the general credit name when that is empty. Other
        // entries are looked up by id, and an unknown id prints as "Efectivo".
        if (entry.isCreditEntry())
            method = entry.methodName.isEmpty() ? QString::fromUtf8(PaymentEntry::kCreditName) : entry.methodName;
        else
            method = methods.nameOf(entry.methodId).value_or(QStringLiteral("Efectivo"));
        paid.push_back({{"method", method.toStdString()}, {"amount", entry.amount}});
    }
    return paid;
}

QCoro::Task<void> handleAutoPrint(const QWidget* context, QString customerName, qint64 invoiceId, PaymentResult result,
                                  VentasScreenDeps deps) {
    // Follows the widget through the waits, so the printer helper gets a null pointer and not a
    // dangling one if the screen is gone.
    QPointer<const QWidget> screen(context);
    try {
        LogSink::log(QStringLiteral("🖨️ Leyendo settings de impresión..."));
        const BillingSettingsModel* settings = deps.billingSettings.get().state().value();
        if (!settings) {
            LogSink::log(QStringLiteral("🖨️ Settings nulos, abortando."));
            co_return;
        }
        // The choice made for this sale wins over the setting: false prints nothing even with
        // `autoPrint` on, and only no choice falls back to it.
        const bool print = result.printReceipt.value_or(settings->autoPrint);
        if (!print) {
            LogSink::log(QStringLiteral("🖨️ Impresión omitida por configuración (autoPrint: false)"));
            co_return;
        }
        const BillingPreviewModel* design = deps.billingPreview.get().state().value();
        if (!design) co_return;

        // An id that is not found ends here without printing.
        const std::optional<InvoiceModel> invoice = deps.invoiceRepository.get().getInvoiceById(invoiceId);
        if (!invoice) co_return;
        std::vector<nlohmann::ordered_json> lines;
        for (const SaleLine& line : deps.invoiceItemRepository.get().getItemsWithProductName(invoiceId))
            lines.push_back(line.toJson());
        std::vector<nlohmann::ordered_json> paid = printedPayments(result.payments, deps.paymentMethods.get().state());
        const std::optional<UserModel> user = deps.auth.get().state().user;

        // Changes go to a copy, so only the printed receipt carries the given customer name and
        // the name of the user now logged in.
        InvoiceModel printed = *invoice;
        printed.customerName = customerName;
        printed.userName = user ? user->username : QStringLiteral("Usuario");
        const GeneralSettingsModel* general = deps.generalSettings.get().state().value();
        // Without loaded settings the symbol is that of CRC.
        const QString code = general ? general->currencyCode : QStringLiteral("CRC");
        const QString symbol = AppCurrencies::byCode(code).symbol;
        // The pointers lead into the providers' state, which may be replaced while the printing
        // waits, so the helper gets copies.
        const BillingPreviewModel designCopy = *design;
        const BillingSettingsModel settingsCopy = *settings;

        LogSink::log(QStringLiteral("🖨️ Enviando comando a BillingPrinterHelper.printInvoice..."));
        auto printing = BillingPrinterHelper::printInvoice(screen, symbol, printed, std::move(lines), std::move(paid),
                                                           designCopy, settingsCopy);
        co_await std::move(printing);
        LogSink::log(QStringLiteral("✅🖨️ Comando de impresión finalizado."));
    } catch (const std::exception& error) {
        // The error ends here, so a failed printout does not make the sale look failed to the
        // caller.
        const QString text = exceptionMessage(error);
        LogSink::debug(QStringLiteral("⚠️ Error impresión: ") + text);
        LogSink::log(QStringLiteral("⚠️ Error en rutina de impresión (no crítico)"), text);
    }
}

}  // namespace CheckoutPrinterService
