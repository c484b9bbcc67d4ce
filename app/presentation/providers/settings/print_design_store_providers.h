#pragma once
// The stores of the invoice design and of the cash-report design, over their
// settings notifiers, each made once for the run, so that saves still waiting
// when the editor closes are completed in order.

#include "core/providers/app_context.h"
#include "presentation/providers/settings/print_design_store.h"

extern const Provider<PrintDesignStore> billingDesignStoreProvider;
extern const Provider<PrintDesignStore> closingDesignStoreProvider;

QCoro::Task<Result<void>> storedDesign(Result<void> result);

// Saves through a settings notifier that stores and publishes at once.
template <class Notifier, class Model>
PrintDesignStore::SaveFunction<Model> savedAtOnce(Notifier& notifier) {
    return [&notifier](Model record) { return storedDesign(notifier.save(record)); };
}
