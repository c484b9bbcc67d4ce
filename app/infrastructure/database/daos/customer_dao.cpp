/*
 * Reads and writes customers, whole or in pages, and keeps the default customer from being
 * deleted.
 */
#include "infrastructure/database/daos/customer_dao.h"

#include "infrastructure/database/app_database.h"

std::vector<Customer> CustomerDao::getAllClients() const { return database().customers().select(); }

std::vector<Customer> CustomerDao::getClientsPaginated(qint64 offset) const {
    // The page size is a constant put into the text, the offset is bound. It counts rows, not
    // pages: 100 skips two pages and returns rows 101 to 150.
    return database().customers().select(QStringLiteral("ORDER BY name ASC LIMIT %1 OFFSET ?").arg(pageSize), {offset});
}

std::optional<Customer> CustomerDao::getClientById(qint64 id) const {
    return database().customers().selectSingle(QStringLiteral("WHERE id = ?"), {id});
}

qint64 CustomerDao::insertClient(const CustomersCompanion& values) const {
    return database().customers().insert(values);
}

bool CustomerDao::updateClient(const Customer& row) const { return database().customers().replace(row); }

int CustomerDao::deleteClient(qint64 id) const {
    // The result is the same 0 as for an unknown id.
    if (id == 1) return 0;
    return database().customers().deleteWhere(QStringLiteral("id = ?"), {id});
}
