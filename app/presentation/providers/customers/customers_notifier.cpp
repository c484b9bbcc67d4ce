#include "presentation/providers/customers/customers_notifier.h"

#include "infrastructure/domain/repositories/customers/customer_repository.h"
#include "infrastructure/domain/repositories/customers/customer_rows.h"

void CustomersNotifier::refresh() {
    _reload([this] {
        List customers;
        for (const Customer& row : _repository.getAllClients()) customers.push_back(customerFromRow(row));
        return customers;
    });
}
