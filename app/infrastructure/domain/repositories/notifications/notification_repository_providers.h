#pragma once
// The notices' repository of the run, over the one database.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/notifications/database_file_repository.h"

extern const Provider<DatabaseFileRepository> databaseFileRepositoryProvider;
