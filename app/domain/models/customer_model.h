#pragma once
// A customer, with its conversions to and from the customers table.

#include "infrastructure/database/tables/billing/customers_row.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct CustomerModel {
    qint64 id = 0;  // chosen by the caller: 1 is the default customer
    QString name;
    std::optional<QString> identification;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    QString customerType;
    QDateTime createdAt;

    static CustomerModel fromRow(const Customer& row) {
        return {row.id,    row.name,    row.identification, row.phone,
                row.email, row.address, row.customerType,   row.createdAt};
    }

    Customer toRow() const { return {id, name, identification, phone, email, address, customerType, createdAt}; }

    // Every value present, so absent optional texts write NULL.
    CustomersCompanion toCompanion() const {
        CustomersCompanion values;
        values.id = id;
        values.name = name;
        values.identification = identification;
        values.phone = phone;
        values.email = email;
        values.address = address;
        values.customerType = customerType;
        values.createdAt = createdAt;
        return values;
    }
};
