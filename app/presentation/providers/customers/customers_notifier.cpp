#include "presentation/providers/customers/customers_notifier.h"

#include "infrastructure/domain/repositories/customers/customer_repository.h"

void CustomersNotifier::refresh() {
    _reload([this] {
        List customers;
        for (const Customer& row : _repository.getAllClients()) customers.push_back(CustomerModel::fromRow(row));
        return customers;
    });
}
