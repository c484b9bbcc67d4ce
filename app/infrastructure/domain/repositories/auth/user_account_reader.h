#pragma once
// What the credential check reads of the users table.

#include "domain/models/user_model.h"

#include <QList>
#include <optional>

class UserAccountReader {
public:
    virtual ~UserAccountReader() = default;
    // The first user whose lower-cased name equals `username` lower-cased.
    virtual std::optional<UserModel> findByUsernameInsensitive(const QString& username) = 0;
    // Every user, in the table's order.
    virtual QList<UserModel> getAllUsersAsModel() = 0;
};
