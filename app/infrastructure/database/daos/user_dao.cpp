/*
 * Reads and writes user accounts, keeping their names unique whatever their case. Inserts and
 * updates first pass through _ensureUsernameFree inside the same transaction as the write, so a
 * clash throws before a row is touched and no other write can slip in between. Look-ups return
 * either the raw row or a model made by toModel, and the role name is joined in only for the list
 * that shows it.
 */
#include "infrastructure/database/daos/user_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/update_by_id.h"

DuplicateUsernameError::DuplicateUsernameError(const QString& username)
    : AppError(QStringLiteral("Ya existe un usuario con el nombre \"%1\".").arg(username).toStdString()) {}

qint64 UserDao::insertUser(const UsersCompanion& user) {
    return database().connection().transaction([&] {
        _ensureUsernameFree(user, std::nullopt);
        return database().users().insert(user);
    });
}

std::optional<UserData> UserDao::getUserByUsername(const QString& username) {
    return database().users().selectSingle(QStringLiteral("WHERE \"username\" = ?"), {username});
}

std::optional<UserModel> UserDao::findByUsernameInsensitive(const QString& username) {
    // SQLite's LOWER() folds only A-Z; stored names are lower-cased by the editor.
    const auto row =
        database().users().selectSingle(QStringLiteral("WHERE LOWER(\"username\") = ? LIMIT 1"), {username.toLower()});
    if (!row) return std::nullopt;
    return toModel(*row);
}

std::optional<UserData> UserDao::getUserById(qint64 id) {
    return database().users().selectSingle(QStringLiteral("WHERE \"id\" = ?"), {id});
}

std::vector<UserModel> UserDao::getAllUsersAsModel() {
    std::vector<UserModel> users;
    for (const UserData& row : database().users().select()) users.push_back(toModel(row));
    return users;
}

std::vector<UserWithRoleModel> UserDao::getAllUsersWithRole() {
    // The role's name gets an alias so that it can be found by name behind the user columns,
    // however many there are.
    static const QString sql = QStringLiteral(
        "SELECT \"users\".*, \"roles\".\"name\" AS \"role_name\" FROM \"users\" "
        "LEFT OUTER JOIN \"user_roles\" ON \"user_roles\".\"user_id\" = \"users\".\"id\" "
        "LEFT OUTER JOIN \"roles\" ON \"roles\".\"id\" = \"user_roles\".\"role_id\"");
    std::vector<UserWithRoleModel> users;
    database().connection().query(sql, {}, [&](const ResultRow& result) {
        const int roleColumn = result.indexOf(QStringLiteral("role_name"));
        std::optional<QString> roleName;
        // Null when the user has no role link or the linked role does not exist.
        if (!result.statement().isNull(roleColumn)) roleName = result.statement().textAt(roleColumn);
        users.push_back({toModel(UsersTable::read(result)), roleName});
    });
    return users;
}

bool UserDao::updateUser(const UsersCompanion& user) {
    return database().connection().transaction([&] {
        // Passing the own id lets an account keep its name or change just its case. Without an id
        // the check covers all rows, and updateRowById then writes nothing.
        _ensureUsernameFree(user, user.id.hasValue() ? std::optional(user.id.value()) : std::nullopt);
        return updateRowById(database().users(), user);
    });
}

int UserDao::updateAdminPassword(const QString& passwordHash) {
    // The account the login lets in as "admin", whatever case it was stored in.
    return database().connection().transaction([&] {
        const auto admin = findByUsernameInsensitive(QStringLiteral("admin"));
        if (!admin) return 0;
        // Only the hash is set, so the account's other columns keep their values.
        UsersCompanion changes;
        changes.passwordHash = passwordHash;
        return database().users().update(changes, QStringLiteral("\"id\" = ?"), {admin->id});
    });
}

int UserDao::deleteUser(qint64 id) { return database().users().deleteWhere(QStringLiteral("\"id\" = ?"), {id}); }

UserModel UserDao::toModel(const UserData& row) {
    return UserModel{row.id, row.username, row.passwordHash, row.isActive, row.createdAt};
}

void UserDao::_ensureUsernameFree(const UsersCompanion& user, std::optional<qint64> ownId) {
    // A change set that leaves the name alone has nothing to check.
    if (!user.username.hasValue()) return;
    const QString wanted = user.username.value().toLower();
    // Compared here rather than with LOWER(), which leaves "Ñ" as it is; the
    // table holds a handful of accounts.
    for (const UserData& other : database().users().select())
        if (other.id != ownId && other.username.toLower() == wanted)
            throw DuplicateUsernameError(user.username.value());
}
