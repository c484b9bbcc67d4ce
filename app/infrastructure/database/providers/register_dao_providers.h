#pragma once
// The data access of closures, shifts, cash movements and accumulated
// invoices for the run; read by the repositories' providers only.

#include "core/providers/app_context.h"
#include "infrastructure/database/daos/accumulated_invoices_dao.h"
#include "infrastructure/database/daos/cash_movement_dao.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "infrastructure/database/daos/fiscal_closure_detail_dao.h"
#include "infrastructure/database/daos/work_shifts_dao.h"

extern const Provider<FiscalClosureDao> fiscalClosureDaoProvider;
extern const Provider<FiscalClosureDetailDao> fiscalClosureDetailDaoProvider;
extern const Provider<WorkShiftsDao> workShiftDaoProvider;
extern const Provider<CashMovementDao> cashMovementDaoProvider;
extern const Provider<AccumulatedInvoicesDao> accumulatedInvoicesDaoProvider;
