/*
 * Groups a flat permission list by module, searching the groups already made for each permission:
 * modules A, B, A give A with two entries, then B.
 */
#include "domain/models/permission_model.h"

#include <algorithm>

GroupedPermissions groupPermissionsByModule(const std::vector<PermissionModel>& permissions) {
    GroupedPermissions groups;
    for (const PermissionModel& permission : permissions) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const PermissionGroup& entry) { return entry.module == permission.module; });
        // insert returns an iterator to the new group, valid even if the vector reallocated.
        if (group == groups.end()) group = groups.insert(groups.end(), PermissionGroup{permission.module, {}});
        group->permissions.push_back(permission);
    }
    return groups;
}
