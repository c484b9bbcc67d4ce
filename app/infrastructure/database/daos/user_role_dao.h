#pragma once
// The roles of each user. Made over the database by whoever needs it.

#include "infrastructure/database/daos/dao_base.h"

#include <QtGlobal>

class UserRoleDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // An existing pair stays as it is (the result is then 0).
    qint64 assignRole(qint64 userId, qint64 roleId);
};
