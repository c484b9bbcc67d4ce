/*
 * Turns permission lists and granted ids into the ordered key-and-flag pairs that the permission
 * editor works on. roleSelection reads both repositories and leaves the pairing to selectionFor,
 * which names each entry through permissionKey.
 */
#include "presentation/screens/settings/users/permission_selection.h"

#include "presentation/providers/users/permission_providers.h"
#include "presentation/screens/settings/users/users_screen_deps.h"

QString permissionKey(const PermissionModel& permission) {
    return permission.module + QStringLiteral(" - ") + permission.name;
}

PermissionSelection selectionFor(const std::vector<PermissionModel>& permissions, const std::set<qint64>& granted) {
    PermissionSelection selection;
    selection.reserve(permissions.size());
    // The permissions drive the loop, so a granted id without a permission is dropped: ids 1, 2, 3
    // with granted {2, 9} give false, true, false.
    for (const PermissionModel& permission : permissions)
        selection.emplace_back(permissionKey(permission), granted.count(permission.id) != 0);
    return selection;
}

std::vector<qint64> permissionIdsOf(const GroupedPermissions& grouped) {
    std::vector<qint64> ids;
    for (const PermissionGroup& group : grouped)
        for (const PermissionModel& permission : group.permissions) ids.push_back(permission.id);
    return ids;
}

PermissionSelection roleSelection(const UsersScreenDeps& deps, qint64 roleId) {
    const std::vector<PermissionModel> all = deps.permissionRepository->getAllPermissions();
    // A set, so a grant listed twice counts once.
    std::set<qint64> granted;
    for (const RolePermissionModel& grant : deps.rolePermissionRepository->getPermissionsByRole(roleId))
        granted.insert(grant.permissionId);
    return selectionFor(all, granted);
}
