#pragma once
// The receivables state for the whole run.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/receivables/receivables_repository_providers.h"
#include "presentation/providers/receivables/receivables_notifier.h"

extern const Provider<ReceivablesNotifier> receivablesProvider;
