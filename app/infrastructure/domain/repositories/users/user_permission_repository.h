#pragma once
// A user's own grants, and the effective keys the login reads.

#include "infrastructure/domain/repositories/auth/effective_permission_reader.h"

#include <vector>

class UserPermissionDao;

class UserPermissionRepository final : public EffectivePermissionReader {
public:
    explicit UserPermissionRepository(UserPermissionDao& dao) : _dao(dao) {}

    QStringList getEffectivePermissions(qint64 userId) override;
    // The user's own grants become exactly these (allowed); a failure leaves
    // the old ones.
    void assignPermissions(qint64 userId, const std::vector<qint64>& permissionIds);

private:
    UserPermissionDao& _dao;
};
