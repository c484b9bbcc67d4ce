/*
 * Wires the register's notifiers: the factories read the repositories and notifiers an object
 * needs from the context and hand them to its constructor. Shift totals build on the current
 * shift, which builds on the any-active-shift notifier and the login; the closure summary builds
 * on the closures and the movements. Plain state holders carry the closing flag and the filter.
 */
#include "presentation/providers/register/register_providers.h"

#include "presentation/providers/auth/auth_providers.h"

// Gets the context itself as well, for what it looks up while working, such as the clock, the
// login, the settings and the current shift. Its constructor loads at once, so building it already
// queries the repository.
const Provider<FiscalClosureNotifier> fiscalClosureProvider{"fiscalClosureProvider", [](AppContext& c) {
                                                                return std::make_shared<FiscalClosureNotifier>(
                                                                    c.read(fiscalClosureRepositoryProvider),
                                                                    c.read(workShiftRepositoryProvider), c);
                                                            }};

// Has to receive the same two notifiers that the rest of the register writes through, because it
// recomputes on their change signals.
const Provider<CurrentClosureNotifier> currentClosureProvider{
    "currentClosureProvider", [](AppContext& c) {
        return std::make_shared<CurrentClosureNotifier>(c.read(closureSummaryReaderProvider),
                                                        c.read(fiscalClosureProvider), c.read(cashMovementProvider));
    }};

const Provider<StateHolder<bool>> isGlobalClosingInProgressProvider{
    "isGlobalClosingInProgressProvider", [](AppContext&) { return std::make_shared<StateHolder<bool>>(false); }};

const Provider<FiscalClosureDetailNotifier> fiscalClosureDetailProvider{
    "fiscalClosureDetailProvider", [](AppContext& c) {
        return std::make_shared<FiscalClosureDetailNotifier>(c.read(fiscalClosureDetailRepositoryProvider));
    }};

const Provider<StateHolder<ClosureFilterState>> closureFilterStateProvider{
    "closureFilterStateProvider", [](AppContext&) { return std::make_shared<StateHolder<ClosureFilterState>>(); }};

const Provider<AnyActiveShiftNotifier> anyActiveShiftProvider{
    "anyActiveShiftProvider",
    [](AppContext& c) { return std::make_shared<AnyActiveShiftNotifier>(c.read(workShiftRepositoryProvider)); }};

const Provider<CurrentWorkShiftNotifier> currentWorkShiftProvider{
    "currentWorkShiftProvider", [](AppContext& c) {
        return std::make_shared<CurrentWorkShiftNotifier>(c.read(workShiftRepositoryProvider),
                                                          c.read(fiscalClosureRepositoryProvider),
                                                          c.read(anyActiveShiftProvider), c.read(authProvider));
    }};

const Provider<CurrentShiftTotalsNotifier> currentShiftTotalsProvider{
    "currentShiftTotalsProvider", [](AppContext& c) {
        return std::make_shared<CurrentShiftTotalsNotifier>(c.read(workShiftRepositoryProvider),
                                                            c.read(currentWorkShiftProvider));
    }};

// Reads just its repository here and looks up fiscalClosureProvider when a movement is saved, so
// neither factory needs the other notifier. It starts with an empty list and loads on request.
const Provider<CashMovementNotifier> cashMovementProvider{
    "cashMovementProvider",
    [](AppContext& c) { return std::make_shared<CashMovementNotifier>(c.read(cashMovementRepositoryProvider), c); }};

const Provider<AccumulatedInvoicesFamily> accumulatedInvoicesProvider{
    "accumulatedInvoicesProvider", [](AppContext& c) {
        return std::make_shared<AccumulatedInvoicesFamily>(c.read(accumulatedInvoicesRepositoryProvider));
    }};
