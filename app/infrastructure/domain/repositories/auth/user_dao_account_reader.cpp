/*
 * Passes both lookups on to the user DAO and keeps no state; the DAO's vector is copied into the
 * interface's QList.
 */
#include "infrastructure/domain/repositories/auth/user_dao_account_reader.h"

#include "infrastructure/database/daos/user_dao.h"

std::optional<UserModel> UserDaoAccountReader::findByUsernameInsensitive(const QString& username) {
    return _dao.findByUsernameInsensitive(username);
}

QList<UserModel> UserDaoAccountReader::getAllUsersAsModel() {
    const std::vector<UserModel> users = _dao.getAllUsersAsModel();
    return QList<UserModel>(users.begin(), users.end());
}
