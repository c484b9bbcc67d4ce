/*
 * Loads the role list by handing the repository query to `_reload`.
 */
#include "presentation/providers/users/roles_notifier.h"

#include "infrastructure/domain/repositories/users/role_repository.h"

void RolesNotifier::loadRoles() {
    _reload([this] { return _repository.getAllRoles(); });
}
