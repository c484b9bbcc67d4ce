/*
 * Releases the container's objects one by one from the back, an order that a vector's own
 * destructor does not promise.
 */
#include "core/providers/app_context.h"

AppContext::~AppContext() {
    while (!_entries.empty()) _entries.pop_back();
}
