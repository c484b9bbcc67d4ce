#pragma once

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/billing/customers_row.h"

#include <optional>
#include <vector>

class CustomerDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    static constexpr int pageSize = 50;

    std::vector<Customer> getAllClients() const;
    // Up to 50 customers by name (SQLite's binary order), after `offset` rows.
    std::vector<Customer> getClientsPaginated(qint64 offset) const;
    std::optional<Customer> getClientById(qint64 id) const;
    qint64 insertClient(const CustomersCompanion& values) const;
    // Replaces every column of the stored row with the same id.
    bool updateClient(const Customer& row) const;
    // The default customer (id 1) is never deleted: 0 without a statement.
    int deleteClient(qint64 id) const;
};
