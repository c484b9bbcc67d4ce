/*
 * Keeps one unowned pointer for the whole process; context() throws while it is null, so check
 * isSet() first.
 */
#include "presentation/app_scope.h"

#include <stdexcept>

namespace {
AppContext* current = nullptr;
}

namespace AppScope {
void set(AppContext* context) { current = context; }
bool isSet() { return current != nullptr; }
AppContext& context() {
    if (!current) throw std::logic_error("No hay contenedor de proveedores para las pantallas.");
    return *current;
}
}  // namespace AppScope
