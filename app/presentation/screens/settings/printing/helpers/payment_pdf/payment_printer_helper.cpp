/*
 * Builds the payment receipt as a PDF and hands it to printSmart under the invoice printer
 * setting. Names that stand for no usable printer are first reduced to an empty one. An exception
 * from building or sending ends in the log, so a print error does not reach the caller.
 */
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_printer_helper.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_receipt_pdf.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

QString PaymentPrinterHelper::receiptPrinterName(const QString& stored) {
    // The folded copy is for comparing: " SUNMI " gives an empty name, while " Caja 1 " comes back
    // with its spaces and capitals, as the system may know the printer by that exact name.
    const QString folded = stored.trimmed().toLower();
    if (folded.isEmpty() || folded == QLatin1String("ninguna") || folded == QLatin1String("none") ||
        folded == QLatin1String("sunmi"))
        return {};
    return stored;
}

QCoro::Task<void> PaymentPrinterHelper::printPayment(const QWidget* context, QString currencySymbol,
                                                     QString customerName, qint64 invoiceId, QString paymentMethod,
                                                     BillingPreviewModel design, double remainingBalance,
                                                     double amountPaid, double previousBalance, QDateTime paymentDate) {
    // A QPointer turns null when its widget is destroyed, so the options receive null instead of a
    // dangling pointer.
    const QPointer<const QWidget> screen(context);
    try {
        const pdf::PdfDocument document =
            buildPaymentReceiptPdf(currencySymbol, customerName, invoiceId, paymentMethod, design, remainingBalance,
                                   amountPaid, previousBalance, paymentDate);
        PrintSmartOptions options;
        options.context = screen.data();
        options.printerName = receiptPrinterName(design.printerName);
        options.setting = PrinterSetting::invoices;
        options.showSnackbars = true;
        auto delivery = printSmart(document, options);
        // The result is not looked at, because messages are switched on and printSmart does the
        // telling.
        co_await delivery;
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("❌ Error imprimiendo comprobante de abono: ") + exceptionMessage(error));
    }
}
