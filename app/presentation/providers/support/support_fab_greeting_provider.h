#pragma once
// Whether the home page's support button has greeted with its bobs in this
// run: the page is built again on every return to it, and a greeting each
// time kept the page repainting for seconds.

#include "core/providers/app_context.h"
#include "core/state/state_notifier.h"

using SupportFabGreetingHolder = StateHolder<bool>;

extern const Provider<SupportFabGreetingHolder> supportFabGreetedProvider;
