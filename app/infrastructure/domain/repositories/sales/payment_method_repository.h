#pragma once
// The payment methods of the business; changed, never deleted.

#include "core/state/watched_query.h"
#include "domain/models/payment_method_model.h"
#include "domain/models/payment_model.h"

#include <QDateTime>
#include <memory>
#include <optional>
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

class PaymentRepository {
public:
    explicit PaymentRepository(PaymentDao& dao) : _dao(dao) {}
    virtual ~PaymentRepository() = default;

    virtual std::vector<PaymentModel> getPaymentsByInvoice(qint64 invoiceId);
    std::vector<PaymentModel> getPaymentsByClosure(qint64 closureId);
    std::vector<PaymentModel> getPaymentsByWorkShift(qint64 workShiftId);
    // The change given in the newest payment since `since`, none without
    // one; again after every change of the payments.
    std::unique_ptr<WatchedQuery<std::optional<double>>> watchLastChangeGiven(const QDateTime& since);

private:
    PaymentDao& _dao;
};
