/*
 * Maps role models to the DAO's rows and companions and back, adding no checks of its own and
 * letting the DAO's errors pass through.
 */
#include "infrastructure/domain/repositories/users/role_repository.h"

#include "infrastructure/database/daos/role_dao.h"

std::vector<RoleModel> RoleRepository::getAllRoles() {
    std::vector<RoleModel> roles;
    for (const RoleData& row : _dao.getAllRoles()) roles.push_back({row.id, row.name, row.description});
    return roles;
}

qint64 RoleRepository::createRole(const RoleModel& role) {
    RolesCompanion row = RolesCompanion::insert(role.name);
    // An absent description leaves the field unset in the insert, whereas updateRole sets it in
    // either case.
    if (role.description) row.description = role.description;
    return _dao.insertRole(row);
}

void RoleRepository::updateRole(const RoleModel& role) {
    RolesCompanion row = RolesCompanion::insert(role.name);
    row.id = role.id;
    row.description = role.description;  // present, null when absent
    _dao.updateRole(row);
}
