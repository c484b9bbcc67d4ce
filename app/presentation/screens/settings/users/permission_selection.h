#pragma once
// The permission editor's selection map and the permission lists it is built
// from.

#include "domain/models/permission_model.h"

#include <set>

// "<module> - <name>", the key of a permission in the selection map.
QString permissionKey(const PermissionModel& permission);
// Every permission in the given order, granted when its id is in `granted`.
PermissionSelection selectionFor(const std::vector<PermissionModel>& permissions, const std::set<qint64>& granted);
// Every permission id of the grouped map, module after module.
std::vector<qint64> permissionIdsOf(const GroupedPermissions& grouped);

struct UsersScreenDeps;
// The selection of what role `roleId` grants, over all permissions in table order.
PermissionSelection roleSelection(const UsersScreenDeps& deps, qint64 roleId);
