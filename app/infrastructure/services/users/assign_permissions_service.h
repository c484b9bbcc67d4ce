#pragma once
// Replaces the grants of a role or of a user with the permissions ticked in
// the permission editor.

#include "domain/models/permission_model.h"

#include <QString>
#include <vector>

class RolePermissionRepository;
class UserPermissionRepository;

class AssignPermissionsService {
public:
    // The kind that names a role; any other kind names a user.
    static constexpr const char* kRoleKind = "rol";

    AssignPermissionsService(RolePermissionRepository& roles, UserPermissionRepository& users)
        : _roles(roles), _users(users) {}

    // Position i of `selection` says whether `permissionIds[i]` is granted.
    // Both lists come from the grouped permissions; when their lengths differ
    // they no longer name the same permissions and nothing is written.
    void assign(const QString& kind, qint64 holderId, const std::vector<qint64>& permissionIds,
                const PermissionSelection& selection);

private:
    RolePermissionRepository& _roles;
    UserPermissionRepository& _users;
};
