#pragma once
// The permissions each role grants.

#include "infrastructure/database/daos/dao_base.h"

#include <QtGlobal>

class RolePermissionDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // An existing pair stays as it is (the result is then 0).
    qint64 assignPermission(qint64 roleId, qint64 permissionId);
    void removeAllPermissionsForRole(qint64 roleId);
};
