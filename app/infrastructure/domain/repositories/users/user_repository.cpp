/*
 * Turns user models into account rows and checks the rules of the protected account before a write
 * reaches the DAO. Names are normalised before they are stored, looked up or compared, so the same
 * account is met in one form. Creating and updating first run the reserved-name check and then
 * share one row builder. Updating and deleting also read the stored row, because only it tells
 * which account is really being changed.
 */
#include "infrastructure/domain/repositories/users/user_repository.h"

#include "core/password_hasher.h"
#include "infrastructure/database/daos/user_dao.h"

#include <stdexcept>

namespace {

// `passwordHash` must already be a hash, as it goes into the row as it comes. Id and creation time
// stay unset, so an update does not touch the stored time.
UsersCompanion accountRow(const UserModel& user, const QString& passwordHash) {
    UsersCompanion row = UsersCompanion::insert(normalizedUsername(user.username), passwordHash);
    row.isActive = user.isActive;
    return row;
}

}  // namespace

std::vector<UserWithRoleModel> UserRepository::getAllUsers() { return _dao.getAllUsersWithRole(); }

qint64 UserRepository::createUser(const UserModel& user) {
    _ensureNameAllowed(user);
    UsersCompanion row = accountRow(user, PasswordHasher::hash(user.passwordHash));
    // A model without a time gets the table's default, the moment of the insert.
    if (user.createdAt.isValid()) row.createdAt = user.createdAt;
    return _dao.insertUser(row);
}

void UserRepository::updateUser(const UserModel& user, bool hashPassword) {
    // A plain password handed in without the flag would be stored in clear and
    // lock the account out of the login.
    if (!hashPassword && !PasswordHasher::isBcryptHash(user.passwordHash))
        throw PasswordHashError("No se guardó el usuario: la contraseña almacenada no es válida.");
    _ensureNameAllowed(user);
    // The stored row decides, since the model may already carry the new name. With "admin" stored,
    // " Admin " normalises to the same name and passes, while "ana" is refused. An unknown id
    // skips these checks and goes on to the DAO.
    if (const auto stored = _dao.getUserById(user.id); stored && isProtectedAccount(UserDao::toModel(*stored))) {
        if (normalizedUsername(user.username) != stored->username)
            throw ProtectedAccountError(QStringLiteral("La cuenta del administrador no se puede renombrar."));
        if (!user.isActive)
            throw ProtectedAccountError(QStringLiteral("La cuenta del administrador no se puede desactivar."));
    }
    UsersCompanion row = accountRow(user, hashPassword ? PasswordHasher::hash(user.passwordHash) : user.passwordHash);
    row.id = user.id;
    _dao.updateUser(row);
}

std::optional<UserModel> UserRepository::getUserById(qint64 id) {
    const auto row = _dao.getUserById(id);
    if (!row) return std::nullopt;
    return UserDao::toModel(*row);
}

std::optional<UserModel> UserRepository::getUserByUsername(const QString& username) {
    const auto row = _dao.getUserByUsername(normalizedUsername(username));
    if (!row) return std::nullopt;
    return UserDao::toModel(*row);
}

void UserRepository::deleteUser(qint64 id) {
    // Judged by the stored account, as only an id comes in; an id without a row is passed on to
    // the DAO.
    if (const auto stored = _dao.getUserById(id); stored && isProtectedAccount(UserDao::toModel(*stored)))
        throw ProtectedAccountError(QStringLiteral("La cuenta del administrador no se puede eliminar."));
    _dao.deleteUser(id);
}

std::optional<UserModel> UserRepository::adminAccount() {
    return _dao.findByUsernameInsensitive(QStringLiteral("admin"));
}

void UserRepository::updateAdminPassword(const QString& password) {
    if (_dao.updateAdminPassword(PasswordHasher::hash(password)) == 0)
        throw std::runtime_error("No se encontró la cuenta del administrador.");
}

// Runs before the write and throws only for the reserved name. The protected id may carry it
// without a lookup.
void UserRepository::_ensureNameAllowed(const UserModel& user) {
    if (normalizedUsername(user.username) != QLatin1String(kProtectedAccountName)) return;
    if (user.id == kProtectedAccountId) return;
    // An account already stored under the reserved name may keep it whatever its id: id 7 stored
    // as "admin" passes, id 7 stored as "ana" throws.
    if (const auto stored = _dao.getUserById(user.id);
        stored && stored->username == QLatin1String(kProtectedAccountName))
        return;
    throw ProtectedAccountError(QStringLiteral("El nombre \"admin\" está reservado para la cuenta del administrador."));
}
