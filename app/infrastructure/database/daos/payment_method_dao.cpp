/*
 * Reads and writes payment method rows, turning them into models on the way out and into table
 * values on the way in. Inserts and the seed build their values with valuesOf, which sets no id,
 * while an update hands over a full row that carries the model's id.
 */
#include "infrastructure/database/daos/payment_method_dao.h"

#include "infrastructure/database/app_database.h"

namespace {

PaymentMethodsCompanion valuesOf(const QString& name, bool isActive, bool acceptsChange) {
    PaymentMethodsCompanion values;
    values.name = name;
    values.isActive = isActive;
    values.acceptsChange = acceptsChange;
    return values;
}

}  // namespace

std::vector<PaymentMethodModel> PaymentMethodDao::getAllMethods() const {
    std::vector<PaymentMethodModel> methods;
    for (const PaymentMethod& row : database().paymentMethods().select())
        methods.push_back({row.id, row.name, row.isActive, row.acceptsChange});
    return methods;
}

// The id held by the model is ignored here.
qint64 PaymentMethodDao::insertPaymentMethod(const PaymentMethodModel& method) const {
    return database().paymentMethods().insert(valuesOf(method.name, method.isActive, method.acceptsChange));
}

bool PaymentMethodDao::updatePaymentMethod(const PaymentMethodModel& method) const {
    return database().paymentMethods().replace(
        PaymentMethod{method.id, method.name, method.isActive, method.acceptsChange});
}

void PaymentMethodDao::seedDefaultMethods() const {
    // One stored row, even an inactive one, is enough to skip the seeding.
    if (!database().paymentMethods().select().empty()) return;
    database().paymentMethods().insertAll(std::vector<PaymentMethodsCompanion>{
        valuesOf(QStringLiteral("Efectivo"), true, true), valuesOf(QStringLiteral("Tarjeta"), true, false)});
}
