#pragma once
// A void asked for a sale that is voided already.

#include <QString>
#include <QtGlobal>
#include <stdexcept>

class InvoiceAlreadyVoidedError : public std::runtime_error {
public:
    explicit InvoiceAlreadyVoidedError(qint64 invoiceId)
        : std::runtime_error(QStringLiteral("La venta #%1 ya estaba anulada.").arg(invoiceId).toStdString()),
          _invoiceId(invoiceId) {}
    qint64 invoiceId() const { return _invoiceId; }

private:
    qint64 _invoiceId;
};
