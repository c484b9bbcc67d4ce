#pragma once
// What the next login should be followed by. The dashboard asks for a new
// shift this way: it sets openShift, logs out and shows the login dialog.

#include "core/providers/app_context.h"
#include "core/state/state_notifier.h"

enum class PostLoginAction { none, openShift };

using PostLoginActionHolder = StateHolder<PostLoginAction>;

extern const Provider<PostLoginActionHolder> postLoginActionProvider;
