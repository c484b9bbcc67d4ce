#pragma once
// Every route of the application and the page it builds. A page of a later
// feature stands in as a named placeholder until its row points at the real
// screen.

#include "config/router/route_table.h"

#include <vector>

// In top-level order; nested rows follow their parent.
const std::vector<RouteDef>& appRoutes();
const ShellLayoutFactory& appShellLayout();
