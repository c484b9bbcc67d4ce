/*
 * Forwards calls on payment methods and on payments to two separate data-access objects, adding no
 * checks, conversions or transactions. The payment side here only reads: InvoiceRepository writes
 * payments along with a sale and deletes them with a void.
 */
#include "infrastructure/domain/repositories/sales/payment_method_repository.h"

#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"

void PaymentMethodRepository::seedDefaultMethods() { _dao.seedDefaultMethods(); }

std::vector<PaymentMethodModel> PaymentMethodRepository::getAllMethods() { return _dao.getAllMethods(); }

qint64 PaymentMethodRepository::addPaymentMethod(const PaymentMethodModel& method) {
    return _dao.insertPaymentMethod(method);
}

// The result is handed on instead of thrown, so a caller that ignores it cannot tell an unknown id
// from a saved change.
bool PaymentMethodRepository::updatePaymentMethod(const PaymentMethodModel& method) {
    return _dao.updatePaymentMethod(method);
}

std::vector<PaymentModel> PaymentRepository::getPaymentsByInvoice(qint64 invoiceId) {
    return _dao.getPaymentsByInvoice(invoiceId);
}

std::vector<PaymentModel> PaymentRepository::getPaymentsByClosure(qint64 closureId) {
    return _dao.getPaymentsByClosure(closureId);
}

std::vector<PaymentModel> PaymentRepository::getPaymentsByWorkShift(qint64 workShiftId) {
    return _dao.getPaymentsByWorkShift(workShiftId);
}

std::unique_ptr<WatchedQuery<std::optional<double>>> PaymentRepository::watchLastChangeGiven(const QDateTime& since) {
    return _dao.watchLastChangeGiven(since);
}
