#include "infrastructure/domain/repositories/customers/customer_repository.h"

#include "core/clock.h"
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/domain/repositories/customers/customer_rows.h"

std::vector<Customer> CustomerRepository::getAllClients() const { return _dao.getAllClients(); }

std::vector<Customer> CustomerRepository::getClientsPaginated(qint64 offset) const {
    return _dao.getClientsPaginated(offset);
}

qint64 CustomerRepository::addClient(const CustomerModel& customer) const {
    return _dao.insertClient(customerCompanion(customer));
}

bool CustomerRepository::updateClient(const CustomerModel& customer) const {
    return _dao.updateClient(customerRow(customer));
}

int CustomerRepository::deleteClient(qint64 id) const { return _dao.deleteClient(id); }

void CustomerRepository::_insertDefaultClient() const {
    if (_dao.getClientById(kDefaultCustomerId)) return;
    CustomersCompanion values = CustomersCompanion::insert(QString::fromUtf8(kDefaultCustomerName),
                                                           QString::fromLatin1(kDefaultCustomerType), _clock.now());
    values.id = kDefaultCustomerId;
    _dao.insertClient(values);
}
