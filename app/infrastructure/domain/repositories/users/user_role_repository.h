#pragma once
// The role link of a user. The editor keeps one role per user.

#include <QtGlobal>
#include <optional>

class UserRoleDao;

class UserRoleRepository {
public:
    explicit UserRoleRepository(UserRoleDao& dao) : _dao(dao) {}

    // An identical link stays as it is.
    void assignRole(qint64 userId, qint64 roleId);
    void removeAllRolesForUser(qint64 userId);
    // The user's role becomes this one alone; nothing changes when it fails.
    void replaceRoleForUser(qint64 userId, qint64 roleId);
    // Fails when the user has more than one link.
    std::optional<qint64> getRoleIdByUser(qint64 userId);

private:
    UserRoleDao& _dao;
};
