#pragma once
// Prints the receipt of a credit payment through printSmart with messages on.
// The design's printer name, trimmed and in any case, "Ninguna" or "Sunmi"
// means no printer (the receipt has no device ticket); any other name is
// used as stored. Never throws: the payment is stored already.

#include "domain/models/billing_preview_model.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>

class QWidget;

class PaymentPrinterHelper {
public:
    static QCoro::Task<void> printPayment(const QWidget* context, QString currencySymbol, QString customerName,
                                          qint64 invoiceId, QString paymentMethod, BillingPreviewModel design,
                                          double remainingBalance, double amountPaid, double previousBalance,
                                          QDateTime paymentDate);

    // The name handed to printSmart for a stored one; empty for none.
    static QString receiptPrinterName(const QString& stored);
};
