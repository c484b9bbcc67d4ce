#pragma once
// The run's way to print a credit payment's receipt: the receivables
// screens hand one PaymentReceipt to the PaymentReceiptPrinter of
// paymentReceiptPrinterProvider, which prints it through
// PaymentPrinterHelper::printPayment; tests put a recording one there.

#include "core/providers/app_context.h"
#include "domain/models/billing_preview_model.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

struct PaymentReceipt {
    // Where messages are shown while it is still there.
    QPointer<const QWidget> context{};
    QString currencySymbol{};
    QString customerName{};
    qint64 invoiceId = 0;
    QString paymentMethod{};
    BillingPreviewModel design{};
    double remainingBalance = 0.0;
    double amountPaid = 0.0;
    double previousBalance = 0.0;
    // The payment's stored date, printed as the receipt's.
    QDateTime paymentDate{};
};

class PaymentReceiptPrinter {
public:
    virtual ~PaymentReceiptPrinter() = default;
    // Never throws.
    virtual QCoro::Task<void> print(PaymentReceipt receipt) = 0;
};

extern const Provider<PaymentReceiptPrinter> paymentReceiptPrinterProvider;
