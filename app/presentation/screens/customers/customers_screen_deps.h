#pragma once
// What the customer page and the customer form reach of the container, each
// made when one of them first reads it. The sale's customer choice opens the
// form with these too.
//
//   showCustomerModal(this, customersScreenDeps(context), save);

#include "core/providers/provider_handle.h"
#include "domain/models/customer_model.h"
#include "presentation/screens/widgets/security/security_deps.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class AuthNotifier;
class Clock;
class CustomersNotifier;

struct CustomersScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<CustomersNotifier> customers;

    // Writes on the customer store; failures reach the caller.
    std::function<qint64(const CustomerModel&)> addCustomer;   // the new row id
    std::function<bool(const CustomerModel&)> updateCustomer;  // true when a row was replaced
    std::function<int(qint64 customerId)> deleteCustomer;      // rows deleted; 0 for the default customer
    // The form's save is gated by the administrator's key.
    SecurityDeps security;
};

CustomersScreenDeps customersScreenDeps(AppContext& context);
