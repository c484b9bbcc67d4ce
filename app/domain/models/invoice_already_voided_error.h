#pragma once
// A void asked for a sale that is voided already.

#include "core/app_error.h"

#include <QString>
#include <QtGlobal>

class InvoiceAlreadyVoidedError : public AppError {
public:
    explicit InvoiceAlreadyVoidedError(qint64 invoiceId)
        : AppError(QStringLiteral("La venta #%1 ya estaba anulada.").arg(invoiceId)), _invoiceId(invoiceId) {}
    qint64 invoiceId() const { return _invoiceId; }

private:
    qint64 _invoiceId;
};
