/*
 * Adapts the one-record print interface of the receivables screens to the payment print helper,
 * spreading the record's fields over the helper's parameters and waiting until it is done.
 */
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_receipt_printer.h"

#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_printer_helper.h"

namespace {

class PdfPaymentReceiptPrinter final : public PaymentReceiptPrinter {
public:
    QCoro::Task<void> print(PaymentReceipt receipt) override {
        // Several neighbours share a type, such as the three amounts, so their order must follow
        // printPayment exactly. The context is null here if its screen has already gone.
        auto printing = PaymentPrinterHelper::printPayment(
            receipt.context.data(), receipt.currencySymbol, receipt.customerName, receipt.invoiceId,
            receipt.paymentMethod, receipt.design, receipt.remainingBalance, receipt.amountPaid,
            receipt.previousBalance, receipt.paymentDate);
        co_await std::move(printing);
    }
};

}  // namespace

// The printer holds no state, so the context is not needed to create it.
const Provider<PaymentReceiptPrinter> paymentReceiptPrinterProvider{
    "paymentReceiptPrinterProvider",
    [](AppContext&) -> std::shared_ptr<PaymentReceiptPrinter> { return std::make_shared<PdfPaymentReceiptPrinter>(); }};
