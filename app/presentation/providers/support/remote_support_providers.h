#pragma once
// The remote support service of the run.

#include "core/providers/app_context.h"
#include "infrastructure/services/support/remote_support_service.h"

extern const Provider<RemoteSupportService> remoteSupportServiceProvider;
