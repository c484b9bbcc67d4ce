#pragma once
// Replaces the grants of a role or of a user with the permissions ticked in
// the permission editor, when the acting user holds every key the holder has
// before and after; the change is logged with who made it.

#include "domain/models/acting_user.h"
#include "domain/models/permission_model.h"

#include <QString>
#include <vector>

class AccessGuard;
class RolePermissionRepository;
class UserPermissionRepository;

class AssignPermissionsService {
public:
    // The kind that names a role; any other kind names a user.
    static constexpr const char* kRoleKind = "rol";

    AssignPermissionsService(RolePermissionRepository& roles, UserPermissionRepository& users, AccessGuard& guard)
        : _roles(roles), _users(users), _guard(guard) {}

    // Position i of `selection` says whether `permissionIds[i]` is granted.
    // Both lists come from the grouped permissions; when their lengths differ
    // they no longer name the same permissions and nothing is written. A
    // change that needs a key `actor` lacks throws GrantRefusedError.
    void assign(const ActingUser& actor, const QString& kind, qint64 holderId, const std::vector<qint64>& permissionIds,
                const PermissionSelection& selection);

private:
    RolePermissionRepository& _roles;
    UserPermissionRepository& _users;
    AccessGuard& _guard;
};
