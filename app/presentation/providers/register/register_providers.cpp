#include "presentation/providers/register/register_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/auth/auth_providers.h"

namespace {
template <class T>
std::shared_ptr<T> overDatabase(AppContext& context) {
    return std::make_shared<T>(context.read(appDatabaseProvider));
}
}  // namespace

const Provider<FiscalClosureDao> fiscalClosureDaoProvider{"fiscalClosureDaoProvider", overDatabase<FiscalClosureDao>};

const Provider<FiscalClosureRepository> fiscalClosureRepositoryProvider{
    "fiscalClosureRepositoryProvider",
    [](AppContext& c) { return std::make_shared<FiscalClosureRepository>(c.read(fiscalClosureDaoProvider)); }};

const Provider<FiscalClosureNotifier> fiscalClosureProvider{"fiscalClosureProvider", [](AppContext& c) {
                                                                return std::make_shared<FiscalClosureNotifier>(
                                                                    c.read(fiscalClosureRepositoryProvider),
                                                                    c.read(workShiftRepositoryProvider), c);
                                                            }};

const Provider<ClosureSummaryReader> closureSummaryReaderProvider{"closureSummaryReaderProvider",
                                                                  overDatabase<ClosureSummaryReader>};

const Provider<CurrentClosureNotifier> currentClosureProvider{
    "currentClosureProvider", [](AppContext& c) {
        return std::make_shared<CurrentClosureNotifier>(c.read(closureSummaryReaderProvider),
                                                        c.read(fiscalClosureProvider), c.read(cashMovementProvider));
    }};

const Provider<StateHolder<bool>> isGlobalClosingInProgressProvider{
    "isGlobalClosingInProgressProvider", [](AppContext&) { return std::make_shared<StateHolder<bool>>(false); }};

const Provider<FiscalClosureDetailDao> fiscalClosureDetailDaoProvider{"fiscalClosureDetailDaoProvider",
                                                                      overDatabase<FiscalClosureDetailDao>};

const Provider<FiscalClosureDetailRepository> fiscalClosureDetailRepositoryProvider{
    "fiscalClosureDetailRepositoryProvider", [](AppContext& c) {
        return std::make_shared<FiscalClosureDetailRepository>(c.read(fiscalClosureDetailDaoProvider));
    }};

const Provider<FiscalClosureDetailNotifier> fiscalClosureDetailProvider{
    "fiscalClosureDetailProvider", [](AppContext& c) {
        return std::make_shared<FiscalClosureDetailNotifier>(c.read(fiscalClosureDetailRepositoryProvider));
    }};

const Provider<StateHolder<ClosureFilterState>> closureFilterStateProvider{
    "closureFilterStateProvider", [](AppContext&) { return std::make_shared<StateHolder<ClosureFilterState>>(); }};

const Provider<FiscalClosureClose> fiscalClosureCloseProvider{
    "fiscalClosureCloseProvider", [](AppContext& c) {
        return std::make_shared<FiscalClosureClose>(
            c.read(appDatabaseProvider), c.read(fiscalClosureRepositoryProvider),
            c.read(fiscalClosureDetailRepositoryProvider), c.read(workShiftRepositoryProvider));
    }};

const Provider<WorkShiftsDao> workShiftDaoProvider{"workShiftDaoProvider", overDatabase<WorkShiftsDao>};

const Provider<WorkShiftRepository> workShiftRepositoryProvider{
    "workShiftRepositoryProvider", [](AppContext& c) {
        return std::make_shared<WorkShiftRepository>(c.read(appDatabaseProvider), c.read(workShiftDaoProvider),
                                                     c.read(clockProvider));
    }};

const Provider<AnyActiveShiftNotifier> anyActiveShiftProvider{"anyActiveShiftProvider",
                                                              overDatabase<AnyActiveShiftNotifier>};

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

const Provider<CashMovementDao> cashMovementDaoProvider{"cashMovementDaoProvider", overDatabase<CashMovementDao>};

const Provider<CashMovementRepository> cashMovementRepositoryProvider{
    "cashMovementRepositoryProvider", [](AppContext& c) {
        return std::make_shared<CashMovementRepository>(c.read(appDatabaseProvider), c.read(cashMovementDaoProvider));
    }};

const Provider<CashMovementNotifier> cashMovementProvider{
    "cashMovementProvider",
    [](AppContext& c) { return std::make_shared<CashMovementNotifier>(c.read(cashMovementRepositoryProvider), c); }};

const Provider<AccumulatedInvoicesDao> accumulatedInvoicesDaoProvider{"accumulatedInvoicesDaoProvider",
                                                                      overDatabase<AccumulatedInvoicesDao>};

const Provider<AccumulatedInvoicesFamily> accumulatedInvoicesProvider{
    "accumulatedInvoicesProvider",
    [](AppContext& c) { return std::make_shared<AccumulatedInvoicesFamily>(c.read(accumulatedInvoicesDaoProvider)); }};
