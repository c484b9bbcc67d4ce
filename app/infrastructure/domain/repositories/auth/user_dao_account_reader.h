#pragma once
// The accounts the credential check reads, from the users' data access.

#include "infrastructure/domain/repositories/auth/user_account_reader.h"

class UserDao;

class UserDaoAccountReader final : public UserAccountReader {
public:
    explicit UserDaoAccountReader(UserDao& dao) : _dao(dao) {}

    std::optional<UserModel> findByUsernameInsensitive(const QString& username) override;
    QList<UserModel> getAllUsersAsModel() override;

private:
    UserDao& _dao;
};
