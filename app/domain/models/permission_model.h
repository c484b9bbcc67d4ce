#pragma once
// A permission as the permission editor shows it, and the permissions
// grouped by module in the order the editor lists them.

#include <QString>
#include <utility>
#include <vector>

struct PermissionModel {
    qint64 id = 0;
    QString name;
    QString module;

    bool operator==(const PermissionModel&) const = default;
};

// One permission a role grants.
struct RolePermissionModel {
    qint64 roleId = 0;
    qint64 permissionId = 0;

    bool operator==(const RolePermissionModel&) const = default;
};

struct PermissionGroup {
    QString module;
    std::vector<PermissionModel> permissions;

    bool operator==(const PermissionGroup&) const = default;
};

// Modules in the order each first occurs, each module's permissions in the
// order given.
using GroupedPermissions = std::vector<PermissionGroup>;

GroupedPermissions groupPermissionsByModule(const std::vector<PermissionModel>& permissions);

// The editor's ticks: "<module> - <name>" → chosen, in the order of the
// grouped permissions. Read by position, so the order is the meaning.
using PermissionSelection = std::vector<std::pair<QString, bool>>;
