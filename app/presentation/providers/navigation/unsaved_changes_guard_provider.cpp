/*
 * Creates the slot default-constructed, so no check is in place until a page installs one.
 */
#include "presentation/providers/navigation/unsaved_changes_guard_provider.h"

const Provider<UnsavedChangesGuard> unsavedChangesGuardProvider{
    "unsavedChangesGuardProvider", [](AppContext&) { return std::make_shared<UnsavedChangesGuard>(); }};
