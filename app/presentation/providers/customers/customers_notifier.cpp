/*
 * Reloads the full customer list by handing the repository read to `_reload`.
 */
#include "presentation/providers/customers/customers_notifier.h"

#include "infrastructure/domain/repositories/customers/customer_repository.h"

void CustomersNotifier::refresh() {
    _reload([this] { return _repository.getAllClients(); });
}
