#pragma once
// A user's personal grants and revocations, and the user's effective
// permission keys.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/users/user_permissions_row.h"

#include <QStringList>
#include <vector>

class UserPermissionDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // The keys of the user's roles plus the grants, minus the revocations.
    QStringList getEffectivePermissionKeys(qint64 userId);
    // The keys granted to the user on its own (not the revocations), in table order.
    QStringList getGrantedPermissionKeys(qint64 userId);
    // Stores a grant; a revocation of the same pair becomes a grant.
    qint64 setUserPermission(qint64 userId, qint64 permissionId);
    int removeAllPermissionsForUser(qint64 userId);
    // The user's personal grants become exactly these, in one transaction.
    void replaceUserPermissions(qint64 userId, const std::vector<qint64>& permissionIds);
};
