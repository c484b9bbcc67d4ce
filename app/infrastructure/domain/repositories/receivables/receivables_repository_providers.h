#pragma once
// The receivables repository of the run.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/receivables/receivables_repository.h"

extern const Provider<ReceivablesRepository> receivablesRepositoryProvider;
