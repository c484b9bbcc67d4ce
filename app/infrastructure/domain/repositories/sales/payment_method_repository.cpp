#include "infrastructure/domain/repositories/sales/payment_method_repository.h"

#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"

void PaymentMethodRepository::seedDefaultMethods() { _dao.seedDefaultMethods(); }

std::vector<PaymentMethodModel> PaymentMethodRepository::getAllMethods() { return _dao.getAllMethods(); }

qint64 PaymentMethodRepository::addPaymentMethod(const PaymentMethodModel& method) {
    return _dao.insertPaymentMethod(method);
}

bool PaymentMethodRepository::updatePaymentMethod(const PaymentMethodModel& method) {
    return _dao.updatePaymentMethod(method);
}

std::vector<PaymentModel> PaymentRepository::getPaymentsByInvoice(qint64 invoiceId) {
    return _dao.getPaymentsByInvoice(invoiceId);
}
