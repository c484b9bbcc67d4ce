#pragma once
// The remote support service of the run.

#include "core/attempt_throttle.h"
#include "core/providers/app_context.h"
#include "infrastructure/services/support/remote_support_service.h"

extern const Provider<RemoteSupportService> remoteSupportServiceProvider;

// What the remote support screens use of it; tests put a scripted one here.
extern const Provider<RemoteSupportSteps> remoteSupportStepsProvider;

// The wrong support codes of the run: the access dialog slows guessing down,
// however often it is opened again.
extern const Provider<AttemptThrottle> supportCodeThrottleProvider;
