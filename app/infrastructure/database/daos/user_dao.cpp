#include "infrastructure/database/daos/user_dao.h"

#include "infrastructure/database/app_database.h"

qint64 UserDao::insertUser(const UsersCompanion& user) { return database().users().insert(user); }

std::optional<UserData> UserDao::getUserByUsername(const QString& username) {
    return database().users().selectSingle(QStringLiteral("WHERE username = ?"), {username});
}
