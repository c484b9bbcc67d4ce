#pragma once
// What the users and roles pages, their editors and the permission editor
// reach of the container: the session, the accounts, the roles and their
// grants, each made when a page first reads it.
//
//   UsersScreenDeps deps = usersScreenDeps(context);
//   deps.users->loadUsers();

#include "core/providers/provider_handle.h"
#include "domain/models/permission_model.h"
#include "presentation/screens/widgets/security/security_deps.h"

class AssignPermissionsService;
class Clock;
class PermissionRepository;
class RolePermissionRepository;
class RolesNotifier;
class UserAccountService;
class UserNotifier;
class UserRepository;

struct UsersScreenDeps {
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<Clock> clock;
    ProviderHandle<UserNotifier> users;
    ProviderHandle<RolesNotifier> roles;
    ProviderHandle<UserRepository> userRepository;
    ProviderHandle<PermissionRepository> permissionRepository;
    ProviderHandle<RolePermissionRepository> rolePermissionRepository;
    ProviderHandle<UserAccountService> userAccounts;
    ProviderHandle<GroupedPermissions> groupedPermissions;
    ProviderHandle<AssignPermissionsService> assignPermissions;
    SecurityDeps security;  // the administrator's password for a refused change
};

UsersScreenDeps usersScreenDeps(AppContext& context);
