#pragma once
// The remote support service of the run.

#include "core/providers/app_context.h"
#include "infrastructure/services/support/remote_support_service.h"

extern const Provider<RemoteSupportService> remoteSupportServiceProvider;

// What the remote support screens use of it; tests put a scripted one here.
extern const Provider<RemoteSupportSteps> remoteSupportStepsProvider;
