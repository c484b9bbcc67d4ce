/*
 * Converts between customer models and database rows around the DAO's calls. It also puts back the
 * default customer, whose id is fixed, when the database lacks it.
 */
#include "infrastructure/domain/repositories/customers/customer_repository.h"

#include "core/clock.h"
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/tables/billing/customer_rows.h"

namespace {

// Keeps the order in which the DAO returned the rows.
std::vector<CustomerModel> modelsOf(const std::vector<Customer>& rows) {
    std::vector<CustomerModel> customers;
    customers.reserve(rows.size());
    for (const Customer& row : rows) customers.push_back(customerFromRow(row));
    return customers;
}

}  // namespace

std::vector<CustomerModel> CustomerRepository::getAllClients() const { return modelsOf(_dao.getAllClients()); }

std::vector<CustomerModel> CustomerRepository::getClientsPaginated(qint64 offset) const {
    return modelsOf(_dao.getClientsPaginated(offset));
}

qint64 CustomerRepository::addClient(const CustomerModel& customer) const {
    return _dao.insertClient(customerCompanion(customer));
}

// Sends a whole row, so the model must carry every column's current value, not just the changed
// ones.
bool CustomerRepository::updateClient(const CustomerModel& customer) const {
    return _dao.updateClient(customerRow(customer));
}

int CustomerRepository::deleteClient(qint64 id) const { return _dao.deleteClient(id); }

void CustomerRepository::insertDefaultClient() const {
    // Makes repeated calls harmless: a row already under this id stays as it is, even if its name
    // was edited.
    if (_dao.getClientById(kDefaultCustomerId)) return;
    CustomersCompanion values = CustomersCompanion::insert(QString::fromUtf8(kDefaultCustomerName),
                                                           QString::fromLatin1(kDefaultCustomerType), _clock.now());
    // The id has to be set by hand, because insert() takes only the name, type and date.
    values.id = kDefaultCustomerId;
    _dao.insertClient(values);
}
