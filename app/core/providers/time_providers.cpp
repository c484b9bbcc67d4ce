/*
 * Binds the clock, timers and random source to their `system()` instances, handed over as borrowed
 * because the context does not make them.
 */
#include "core/providers/time_providers.h"

const Provider<Clock> clockProvider{"clockProvider", [](AppContext&) { return AppContext::borrowed(Clock::system()); }};
const Provider<Timers> timersProvider{"timersProvider",
                                      [](AppContext&) { return AppContext::borrowed(Timers::system()); }};
const Provider<Random> randomProvider{"randomProvider",
                                      [](AppContext&) { return AppContext::borrowed(Random::system()); }};
