#pragma once
// The payment methods of the business; changed, never deleted.

#include "domain/models/payment_method_model.h"

#include <vector>

class PaymentMethodDao;

class PaymentMethodRepository {
public:
    explicit PaymentMethodRepository(PaymentMethodDao& dao) : _dao(dao) {}
    virtual ~PaymentMethodRepository() = default;

    // "Efectivo" and "Tarjeta" into an empty table.
    virtual void seedDefaultMethods();
    // Active and inactive.
    virtual std::vector<PaymentMethodModel> getAllMethods();
    // The store gives the id.
    qint64 addPaymentMethod(const PaymentMethodModel& method);
    // False when no method has the model's id.
    bool updatePaymentMethod(const PaymentMethodModel& method);

private:
    PaymentMethodDao& _dao;
};

class PaymentDao;
struct PaymentModel;

class PaymentRepository {
public:
    explicit PaymentRepository(PaymentDao& dao) : _dao(dao) {}
    virtual ~PaymentRepository() = default;

    virtual std::vector<PaymentModel> getPaymentsByInvoice(qint64 invoiceId);

private:
    PaymentDao& _dao;
};
