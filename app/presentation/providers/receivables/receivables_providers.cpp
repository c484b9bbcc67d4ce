/*
 * Builds the receivables notifier over the repository that the context supplies.
 */
#include "presentation/providers/receivables/receivables_providers.h"

const Provider<ReceivablesNotifier> receivablesProvider{
    "receivablesProvider",
    [](AppContext& c) { return std::make_shared<ReceivablesNotifier>(c.read(receivablesRepositoryProvider)); }};
