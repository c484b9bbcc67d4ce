#pragma once
// Payment method names as the cashier reads them: case and accents aside.

#include "domain/models/payment_method_model.h"

#include <QString>
#include <optional>
#include <vector>

// Lower case without accents: "Efectivo", "EFECTIVO" and "efectívo" read alike.
QString foldedMethodName(const QString& name);
// Another method than `exceptId` whose name reads like `name`, else none.
std::optional<PaymentMethodModel> methodNamedLike(const std::vector<PaymentMethodModel>& methods, const QString& name,
                                                  qint64 exceptId);
