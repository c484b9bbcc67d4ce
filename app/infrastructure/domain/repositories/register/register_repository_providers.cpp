/*
 * Builds the register repositories on request, each from the data access objects, database, clock
 * or other repositories it reads from the context. The repositories keep references to what they
 * are given, not copies, so those objects have to outlive them.
 */
#include "infrastructure/domain/repositories/register/register_repository_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/register_dao_providers.h"

const Provider<FiscalClosureRepository> fiscalClosureRepositoryProvider{
    "fiscalClosureRepositoryProvider",
    [](AppContext& c) { return std::make_shared<FiscalClosureRepository>(c.read(fiscalClosureDaoProvider)); }};

const Provider<ClosureSummaryReader> closureSummaryReaderProvider{
    "closureSummaryReaderProvider",
    [](AppContext& c) { return std::make_shared<ClosureSummaryReader>(c.read(appDatabaseProvider)); }};

const Provider<FiscalClosureDetailRepository> fiscalClosureDetailRepositoryProvider{
    "fiscalClosureDetailRepositoryProvider", [](AppContext& c) {
        return std::make_shared<FiscalClosureDetailRepository>(c.read(fiscalClosureDetailDaoProvider));
    }};

// Reads the three repositories through their providers instead of building its own. The shift
// provider is defined further down, which is fine: the lambda only uses it once it is called with
// a context, not while this constant is being set up.
const Provider<FiscalClosureClose> fiscalClosureCloseProvider{
    "fiscalClosureCloseProvider", [](AppContext& c) {
        return std::make_shared<FiscalClosureClose>(
            c.read(appDatabaseProvider), c.read(fiscalClosureRepositoryProvider),
            c.read(fiscalClosureDetailRepositoryProvider), c.read(workShiftRepositoryProvider));
    }};

// Besides its data access object it takes the database, for transactions and for payments and
// movements, and the clock that stamps openings and closings.
const Provider<WorkShiftRepository> workShiftRepositoryProvider{
    "workShiftRepositoryProvider", [](AppContext& c) {
        return std::make_shared<WorkShiftRepository>(c.read(appDatabaseProvider), c.read(workShiftDaoProvider),
                                                     c.read(clockProvider));
    }};

const Provider<CashMovementRepository> cashMovementRepositoryProvider{
    "cashMovementRepositoryProvider", [](AppContext& c) {
        return std::make_shared<CashMovementRepository>(c.read(appDatabaseProvider), c.read(cashMovementDaoProvider));
    }};

const Provider<AccumulatedInvoicesRepository> accumulatedInvoicesRepositoryProvider{
    "accumulatedInvoicesRepositoryProvider", [](AppContext& c) {
        return std::make_shared<AccumulatedInvoicesRepository>(c.read(accumulatedInvoicesDaoProvider));
    }};
