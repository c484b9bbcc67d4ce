#pragma once
// A customer model to and from the customers table's row types.

#include "domain/models/customer_model.h"
#include "infrastructure/database/tables/billing/customers_row.h"

inline CustomerModel customerFromRow(const Customer& row) {
    return {row.id, row.name, row.identification, row.phone, row.email, row.address, row.customerType, row.createdAt};
}

inline Customer customerRow(const CustomerModel& customer) {
    return {customer.id,    customer.name,    customer.identification, customer.phone,
            customer.email, customer.address, customer.customerType,   customer.createdAt};
}

// Every value present, so absent optional texts write NULL.
inline CustomersCompanion customerCompanion(const CustomerModel& customer) {
    CustomersCompanion values;
    values.id = customer.id;
    values.name = customer.name;
    values.identification = customer.identification;
    values.phone = customer.phone;
    values.email = customer.email;
    values.address = customer.address;
    values.customerType = customer.customerType;
    values.createdAt = customer.createdAt;
    return values;
}
