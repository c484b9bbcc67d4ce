#pragma once
// Time and chance as providers, so that a test's container runs the whole
// program on manual time.

#include "core/clock.h"
#include "core/providers/app_context.h"
#include "core/random.h"
#include "core/timers.h"

extern const Provider<Clock> clockProvider;
extern const Provider<Timers> timersProvider;
extern const Provider<Random> randomProvider;
