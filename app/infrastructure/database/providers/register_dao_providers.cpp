/*
 * Builds the register's data access objects, each over the database object read from
 * appDatabaseProvider. One template function serves as the factory of them all, so the definitions
 * differ only in type and name.
 */
#include "infrastructure/database/providers/register_dao_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

namespace {
// T needs a constructor that accepts what read(appDatabaseProvider) gives. A type that needs more
// than the database object needs a factory of its own.
template <class T>
std::shared_ptr<T> overDatabase(AppContext& context) {
    return std::make_shared<T>(context.read(appDatabaseProvider));
}
}  // namespace

const Provider<FiscalClosureDao> fiscalClosureDaoProvider{"fiscalClosureDaoProvider", overDatabase<FiscalClosureDao>};

const Provider<FiscalClosureDetailDao> fiscalClosureDetailDaoProvider{"fiscalClosureDetailDaoProvider",
                                                                      overDatabase<FiscalClosureDetailDao>};

const Provider<WorkShiftsDao> workShiftDaoProvider{"workShiftDaoProvider", overDatabase<WorkShiftsDao>};

const Provider<CashMovementDao> cashMovementDaoProvider{"cashMovementDaoProvider", overDatabase<CashMovementDao>};

const Provider<AccumulatedInvoicesDao> accumulatedInvoicesDaoProvider{"accumulatedInvoicesDaoProvider",
                                                                      overDatabase<AccumulatedInvoicesDao>};
