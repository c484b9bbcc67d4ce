#pragma once
// Roles for the roles screen and the user editor.

#include "domain/models/role_model.h"

#include <vector>

class RoleDao;

class RoleRepository {
public:
    explicit RoleRepository(RoleDao& dao) : _dao(dao) {}

    // By name, ascending.
    std::vector<RoleModel> getAllRoles();
    // The id of the model is ignored; returns the new one.
    qint64 createRole(const RoleModel& role);
    // Writes name and description as given (an absent description clears it).
    void updateRole(const RoleModel& role);

private:
    RoleDao& _dao;
};
