#pragma once
// The register's state for the whole run: closures, shifts, cash movements
// and accumulated invoices, with what they are built over.

#include "core/providers/app_context.h"
#include "core/state/state_notifier.h"
#include "domain/models/closure_filter_state.h"
#include "infrastructure/database/daos/accumulated_invoices_dao.h"
#include "infrastructure/database/daos/cash_movement_dao.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "infrastructure/database/daos/fiscal_closure_detail_dao.h"
#include "infrastructure/database/daos/work_shifts_dao.h"
#include "infrastructure/domain/repositories/register/cash_movement_repository.h"
#include "infrastructure/domain/repositories/register/closure_summary_reader.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_close.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_detail_repository.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_repository.h"
#include "infrastructure/domain/repositories/register/work_shift_repository.h"
#include "presentation/providers/register/accumulated_invoices.h"
#include "presentation/providers/register/cash_movement_notifier.h"
#include "presentation/providers/register/current_closure_notifier.h"
#include "presentation/providers/register/fiscal_closure_detail_notifier.h"
#include "presentation/providers/register/fiscal_closure_notifier.h"
#include "presentation/providers/register/work_shift_notifiers.h"

extern const Provider<FiscalClosureDao> fiscalClosureDaoProvider;
extern const Provider<FiscalClosureRepository> fiscalClosureRepositoryProvider;
extern const Provider<FiscalClosureNotifier> fiscalClosureProvider;
extern const Provider<ClosureSummaryReader> closureSummaryReaderProvider;
extern const Provider<CurrentClosureNotifier> currentClosureProvider;
// True exactly while a global close or a count-dialog closing runs.
extern const Provider<StateHolder<bool>> isGlobalClosingInProgressProvider;
extern const Provider<FiscalClosureDetailDao> fiscalClosureDetailDaoProvider;
extern const Provider<FiscalClosureDetailRepository> fiscalClosureDetailRepositoryProvider;
extern const Provider<FiscalClosureDetailNotifier> fiscalClosureDetailProvider;
extern const Provider<StateHolder<ClosureFilterState>> closureFilterStateProvider;
extern const Provider<FiscalClosureClose> fiscalClosureCloseProvider;

extern const Provider<WorkShiftsDao> workShiftDaoProvider;
extern const Provider<WorkShiftRepository> workShiftRepositoryProvider;
extern const Provider<AnyActiveShiftNotifier> anyActiveShiftProvider;
extern const Provider<CurrentWorkShiftNotifier> currentWorkShiftProvider;
extern const Provider<CurrentShiftTotalsNotifier> currentShiftTotalsProvider;

extern const Provider<CashMovementDao> cashMovementDaoProvider;
extern const Provider<CashMovementRepository> cashMovementRepositoryProvider;
extern const Provider<CashMovementNotifier> cashMovementProvider;

extern const Provider<AccumulatedInvoicesDao> accumulatedInvoicesDaoProvider;
extern const Provider<AccumulatedInvoicesFamily> accumulatedInvoicesProvider;
