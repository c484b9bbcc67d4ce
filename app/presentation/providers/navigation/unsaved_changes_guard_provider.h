#pragma once
// One slot through which a page with unsaved edits holds back the sidebar's
// navigation: none, or a check that answers true when the page may be left.
// The page installs its check and takes it out again; the slot keeps one.

#include "core/providers/app_context.h"
#include "core/state/state_notifier.h"

#include <qcoro/qcorotask.h>
#include <functional>
#include <optional>

using UnsavedChangesCheck = std::function<QCoro::Task<bool>()>;
using UnsavedChangesGuard = StateHolder<std::optional<UnsavedChangesCheck>>;

extern const Provider<UnsavedChangesGuard> unsavedChangesGuardProvider;
