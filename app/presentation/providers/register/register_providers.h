#pragma once
// The register's state for the whole run: closures, shifts, cash movements
// and accumulated invoices; the repositories they are built over come along.

#include "core/providers/app_context.h"
#include "core/state/state_notifier.h"
#include "domain/models/closure_filter_state.h"
#include "infrastructure/domain/repositories/register/register_repository_providers.h"
#include "presentation/providers/register/accumulated_invoices.h"
#include "presentation/providers/register/cash_movement_notifier.h"
#include "presentation/providers/register/current_closure_notifier.h"
#include "presentation/providers/register/fiscal_closure_detail_notifier.h"
#include "presentation/providers/register/fiscal_closure_notifier.h"
#include "presentation/providers/register/work_shift_notifiers.h"

extern const Provider<FiscalClosureNotifier> fiscalClosureProvider;
extern const Provider<CurrentClosureNotifier> currentClosureProvider;
// True exactly while a global close or a count-dialog closing runs.
extern const Provider<StateHolder<bool>> isGlobalClosingInProgressProvider;
extern const Provider<FiscalClosureDetailNotifier> fiscalClosureDetailProvider;
extern const Provider<StateHolder<ClosureFilterState>> closureFilterStateProvider;

extern const Provider<AnyActiveShiftNotifier> anyActiveShiftProvider;
extern const Provider<CurrentWorkShiftNotifier> currentWorkShiftProvider;
extern const Provider<CurrentShiftTotalsNotifier> currentShiftTotalsProvider;

extern const Provider<CashMovementNotifier> cashMovementProvider;

extern const Provider<AccumulatedInvoicesFamily> accumulatedInvoicesProvider;
