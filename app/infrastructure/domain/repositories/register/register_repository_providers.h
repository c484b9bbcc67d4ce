/*
 * Gives access to the register repositories through providers, which are read with an application
 * context. The full class headers are included, so code that includes this one can call the
 * repositories without further includes.
 */
#pragma once
// The register repositories of the run: closures and their result rows,
// the closing's write, shifts, cash movements and accumulated invoices.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/register/accumulated_invoices_repository.h"
#include "infrastructure/domain/repositories/register/cash_movement_repository.h"
#include "infrastructure/domain/repositories/register/closure_summary_reader.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_close.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_detail_repository.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_repository.h"
#include "infrastructure/domain/repositories/register/work_shift_repository.h"

// These are declarations only; the single definition of each constant, with the lambda that builds
// the repository, is in the matching source file. Without extern, a const at namespace scope would
// be local to each file including this header.
extern const Provider<FiscalClosureRepository> fiscalClosureRepositoryProvider;
extern const Provider<ClosureSummaryReader> closureSummaryReaderProvider;
extern const Provider<FiscalClosureDetailRepository> fiscalClosureDetailRepositoryProvider;
extern const Provider<FiscalClosureClose> fiscalClosureCloseProvider;
extern const Provider<WorkShiftRepository> workShiftRepositoryProvider;
extern const Provider<CashMovementRepository> cashMovementRepositoryProvider;
extern const Provider<AccumulatedInvoicesRepository> accumulatedInvoicesRepositoryProvider;
