#include "infrastructure/services/users/assign_permissions_service.h"

#include "infrastructure/domain/repositories/users/role_permission_repository.h"
#include "infrastructure/domain/repositories/users/user_permission_repository.h"

#include <stdexcept>

void AssignPermissionsService::assign(const QString& kind, qint64 holderId, const std::vector<qint64>& permissionIds,
                                      const PermissionSelection& selection) {
    if (selection.size() != permissionIds.size())
        throw std::invalid_argument(
            "No se guardaron los permisos: la selección no corresponde a la lista de permisos.");
    std::vector<qint64> chosen;
    for (std::size_t i = 0; i < permissionIds.size(); ++i)
        if (selection[i].second) chosen.push_back(permissionIds[i]);
    if (kind == QLatin1String(kRoleKind))
        _roles.assignPermissions(holderId, chosen);
    else
        _users.assignPermissions(holderId, chosen);
}
