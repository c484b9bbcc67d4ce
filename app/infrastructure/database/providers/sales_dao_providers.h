#pragma once
// The data access of payments and payment methods for the run; read by the
// repositories' providers only.

#include "core/providers/app_context.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"

extern const Provider<PaymentMethodDao> paymentMethodDaoProvider;
extern const Provider<PaymentDao> paymentDaoProvider;
