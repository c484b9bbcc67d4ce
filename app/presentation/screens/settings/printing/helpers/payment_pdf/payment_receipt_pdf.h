#pragma once
// The receipt of a payment against a credit sale: two identical pages, the
// shop's copy first, then the customer's. "58mm" gives a 57 mm roll, "80mm"
// an 80 mm roll (both exact), anything else A4.

#include "domain/models/billing_preview_model.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>

// The receipt's page width in points: 161.57, 226.77 or the A4 width.
double paymentReceiptPageWidth(const QString& paperSize);

// `paymentDate` is the stored payment's, also when a receipt is printed again.
pdf::PdfDocument buildPaymentReceiptPdf(const QString& currencySymbol, const QString& customerName, qint64 invoiceId,
                                        const QString& paymentMethod, const BillingPreviewModel& design,
                                        double remainingBalance, double amountPaid, double previousBalance,
                                        const QDateTime& paymentDate);
QCoro::Task<pdf::PdfDocument> generatePaymentReceiptPdf(QString currencySymbol, QString customerName, qint64 invoiceId,
                                                        QString paymentMethod, BillingPreviewModel design,
                                                        double remainingBalance, double amountPaid,
                                                        double previousBalance, QDateTime paymentDate);

namespace payment_receipt {
// One amount line: the label at the left edge, the value at the right.
pdf::BlockPtr _buildPdfRow(const QString& label, const QString& value, bool bold = false);
}  // namespace payment_receipt
