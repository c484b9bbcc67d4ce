#pragma once
// The customers' repository of the run, over the one database; on its first
// read it makes sure the default customer exists.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/customers/customer_repository.h"

extern const Provider<CustomerRepository> customerRepositoryProvider;
