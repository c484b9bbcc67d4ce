#pragma once
// The report hub's repository for the whole run.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/reports/reports_repository.h"

extern const Provider<ReportsRepository> reportsRepositoryProvider;
