#pragma once
// The shop's customers; row 1 is the default customer "Consumidor final".
// The key has no AUTOINCREMENT: SQLite gives the largest id plus one.

#include "infrastructure/database/schema/row_types.h"

#define CUSTOMERS_COLUMNS(C)                                  \
    C(qint64, id, "id", spec().keyPart())                     \
    C(QString, name, "name", spec())                          \
    C(Opt<QString>, identification, "identification", spec()) \
    C(Opt<QString>, phone, "phone", spec())                   \
    C(Opt<QString>, email, "email", spec())                   \
    C(Opt<QString>, address, "address", spec())               \
    C(QString, customerType, "customer_type", spec())         \
    C(QDateTime, createdAt, "created_at", spec())

TOLVANO_ROW_TYPES(
    Customer, CustomersCompanion, CUSTOMERS_COLUMNS,
    static CustomersCompanion insert(QString name, QString customerType, QDateTime createdAt) {
        CustomersCompanion values;
        values.name = std::move(name);
        values.customerType = std::move(customerType);
        values.createdAt = std::move(createdAt);
        return values;
    })
