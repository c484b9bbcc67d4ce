#pragma once
// Every customer, in stored order (ascending id), for the customers screen.
// Read on creation and again only when a writer asks for it.

#include "core/state/list_notifier.h"
#include "domain/models/customer_model.h"

class CustomerRepository;

class CustomersNotifier final : public ListNotifier<CustomerModel> {
public:
    explicit CustomersNotifier(CustomerRepository& repository) : _repository(repository) {}

    // A failed read keeps the last good list beside the error.
    void refresh();

private:
    CustomerRepository& _repository;
};
