/*
 * Starts the run's flag at false: the button has not greeted yet.
 */
#include "presentation/providers/support/support_fab_greeting_provider.h"

const Provider<SupportFabGreetingHolder> supportFabGreetedProvider{
    "supportFabGreetedProvider", [](AppContext&) { return std::make_shared<SupportFabGreetingHolder>(false); }};
