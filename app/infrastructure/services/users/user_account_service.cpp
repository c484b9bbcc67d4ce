/*
 * Creates and changes accounts and roles for an acting user, and words the failures for display.
 * Each write runs through _guarded(), which opens a transaction and turns failures into
 * UserAccountError with a text from one of the message functions. Access checks run inside the
 * same transaction as the write they protect, so both see the same data. The log line is written
 * after the transaction has returned, so a failed change leaves no entry.
 */
#include "infrastructure/services/users/user_account_service.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/password_hasher.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "infrastructure/database/schema/data_errors.h"
#include "infrastructure/database/sqlite/sqlite_error.h"
#include "infrastructure/domain/repositories/users/role_repository.h"
#include "infrastructure/domain/repositories/users/user_repository.h"
#include "infrastructure/domain/repositories/users/user_role_repository.h"

namespace {

// The extended code is the primary code 19 plus 3 * 256. The primary code alone would also cover
// unique and not-null failures.
constexpr int kForeignKeyFailed = 787;  // SQLITE_CONSTRAINT_FOREIGNKEY

bool failsOn(const InvalidDataError& error, const char* field) {
    for (const FieldFailure& failure : error.failures())
        if (failure.field == QLatin1String(field)) return true;
    return false;
}

// The table's own text lists every value of the row, the password hash too;
// the user gets the rule instead.
QString describe(std::exception_ptr failure, const QString& what, const char* nameField, const QString& nameRule) {
    try {
        // Rethrowing lets the catch clauses sort the failure by type. Clauses are tried from top
        // to bottom, so the specific types must stay above std::exception.
        std::rethrow_exception(failure);
    } catch (const InvalidDataError& error) {
        // Only a failure of the name field gets the length rule; any other invalid field gets the
        // general text.
        if (failsOn(error, nameField)) return nameRule;
        return QStringLiteral("No se guardó %1: los datos no son válidos.").arg(what);
    } catch (const DuplicateUsernameError& error) {
        return error.message();
    } catch (const ProtectedAccountError& error) {
        return error.message();
    } catch (const UserAccountError& error) {
        return error.message();
    } catch (const PasswordHashError& error) {
        return exceptionMessage(error);
    } catch (const SqliteError& error) {
        if (error.extendedCode() == kForeignKeyFailed)
            return QStringLiteral("No se guardó %1: el rol elegido ya no existe.").arg(what);
        return QStringLiteral("No se guardó %1: %2").arg(what, error.message());
    } catch (const std::exception& error) {
        return QStringLiteral("No se guardó %1: %2").arg(what, exceptionMessage(error));
    } catch (...) {}
    return QStringLiteral("No se guardó %1.").arg(what);
}

}  // namespace

// `wording` makes the user's text from the pending exception. The return type is deduced from the
// body, so this definition must stay above the methods that call it.
template <class Work>
auto UserAccountService::_guarded(Work&& work, QString (*wording)(std::exception_ptr)) {
    try {
        return _database.connection().transaction(std::forward<Work>(work));
    } catch (const GrantRefusedError&) {
        // Passed on unchanged: it already has its text, and wrapping it would lose the type by
        // which callers recognise a refusal.
        throw;
    } catch (...) {
        throw UserAccountError(wording(std::current_exception()));
    }
}

namespace {

void logAccess(const QString& line) { LogSink::log(QStringLiteral("👥 [Accesos] ") + line); }

QString inQuotes(const QString& name) { return QStringLiteral("«%1»").arg(name); }

}  // namespace

// The effective keys are compared, including those from the role, so nobody changes an account
// that can do more than he can.
void UserAccountService::_requireHoldsAccount(const ActingUser& actor, qint64 userId) {
    _guard.requireAll(actor, _guard.keysOfUser(userId),
                      QStringLiteral("Este usuario tiene permisos que usted no tiene"));
}

qint64 UserAccountService::addAccount(const ActingUser& actor, const UserModel& user, std::optional<qint64> roleId) {
    // Filled inside the transaction and read again by the log line, hence declared outside the
    // lambda.
    QString roleName;
    const qint64 id = _guarded(
        [&] {
            if (roleId) {
                roleName = _guard.roleName(*roleId);
                // The check comes before the account is created, so a refused role is found before
                // anything is written.
                _guard.requireAll(actor, _guard.keysOfRole(*roleId),
                                  QStringLiteral("El rol %1 da permisos que usted no tiene").arg(inQuotes(roleName)));
            }
            const qint64 created = _users.createUser(user);
            if (roleId) {
                // The link needs the id that createUser() has just returned, and shares its
                // transaction so that the account and its role are stored together.
                UserRoleDao links(_database);
                UserRoleRepository(links).assignRole(created, *roleId);
            }
            return created;
        },
        &saveFailureMessage);
    logAccess(
        roleId ? QStringLiteral("%1 creó el usuario %2 con el rol %3.")
                     .arg(actor.name, normalizedUsername(user.username), inQuotes(roleName))
               : QStringLiteral("%1 creó el usuario %2 sin rol.").arg(actor.name, normalizedUsername(user.username)));
    return id;
}

void UserAccountService::updateAccount(const ActingUser& actor, const UserModel& user, bool hashPassword,
                                       std::optional<qint64> roleId) {
    std::optional<QString> before;
    QString after;
    bool roleChanged = false;
    _guarded(
        [&] {
            // Concerns what the account can do now; the keys of a new role are checked separately
            // below.
            _requireHoldsAccount(actor, user.id);
            UserRoleDao links(_database);
            UserRoleRepository roles(links);
            const std::optional<qint64> current = roles.getRoleIdByUser(user.id);
            // No role given means that the role stays as it is. With role 3 given, a current role
            // of 2 or none counts as a change, a current role of 3 does not.
            roleChanged = roleId && roleId != current;
            if (roleChanged) {
                after = _guard.roleName(*roleId);
                // The old name is looked up before the role is replaced; it stays empty for an
                // account without a role, which the log shows as "sin rol".
                if (current) before = _guard.roleName(*current);
                _guard.requireAll(actor, _guard.keysOfRole(*roleId),
                                  QStringLiteral("El rol %1 da permisos que usted no tiene").arg(inQuotes(after)));
            }
            _users.updateUser(user, hashPassword);
            // Runs for an unchanged role too; only the key check and the log line depend on
            // `roleChanged`.
            if (roleId) roles.replaceRoleForUser(user.id, *roleId);
        },
        &saveFailureMessage);
    if (roleChanged)
        logAccess(QStringLiteral("%1 cambió el rol de %2: %3 → %4.")
                      .arg(actor.name, normalizedUsername(user.username),
                           before ? inQuotes(*before) : QStringLiteral("sin rol"), inQuotes(after)));
}

std::optional<qint64> UserAccountService::roleOf(qint64 userId) {
    UserRoleDao links(_database);
    return UserRoleRepository(links).getRoleIdByUser(userId);
}

QString UserAccountService::_checkedForDeletion(const ActingUser& actor, qint64 userId) {
    _requireHoldsAccount(actor, userId);
    // The name is read while the account still exists; afterwards userName() could only give "#"
    // and the id.
    return _guard.userName(userId);
}

void UserAccountService::_logDeletion(const ActingUser& actor, const QString& name) {
    logAccess(QStringLiteral("%1 eliminó el usuario %2.").arg(actor.name, name));
}

qint64 UserAccountService::saveRole(const ActingUser& actor, const RoleModel& role) {
    std::optional<QString> before;
    const qint64 id = _guarded(
        [&] {
            RoleDao dao(_database);
            RoleRepository roles(dao);
            // Id 0 marks a role not stored yet. `before` then stays empty, which later selects the
            // "creó" log line. Both returns must have the same type, or the lambda's return type
            // cannot be deduced.
            if (role.id == 0) return roles.createRole(role);
            // Must come before updateRole(), or the old name would be lost and a renaming would be
            // logged as a plain update.
            before = _guard.roleName(role.id);
            roles.updateRole(role);
            return role.id;
        },
        &roleFailureMessage);
    if (before && *before != role.name)
        logAccess(QStringLiteral("%1 cambió el nombre del rol %2 a %3.")
                      .arg(actor.name, inQuotes(*before), inQuotes(role.name)));
    else if (before)
        logAccess(QStringLiteral("%1 actualizó el rol %2.").arg(actor.name, inQuotes(role.name)));
    else
        logAccess(QStringLiteral("%1 creó el rol %2.").arg(actor.name, inQuotes(role.name)));
    return id;
}

QString UserAccountService::saveFailureMessage(std::exception_ptr failure) {
    return describe(failure, QStringLiteral("el usuario"), "username",
                    QStringLiteral("El nombre de usuario debe tener entre 3 y 50 caracteres."));
}

QString UserAccountService::roleFailureMessage(std::exception_ptr failure) {
    return describe(failure, QStringLiteral("el rol"), "name",
                    QStringLiteral("El nombre del rol debe tener entre 3 y 50 caracteres."));
}

QString UserAccountService::deleteFailureMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SqliteError& error) {
        // Here a foreign key failure means that other rows still refer to the user, so the text
        // suggests deactivating him. In describe() the same code is reported as a role that no
        // longer exists.
        if (error.extendedCode() == kForeignKeyFailed)
            return QStringLiteral(
                "No se puede eliminar este usuario porque tiene ventas, turnos o movimientos de caja. Puede "
                "desactivarlo.");
        return QStringLiteral("No se eliminó el usuario: %1").arg(error.message());
    } catch (const ProtectedAccountError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QStringLiteral("No se eliminó el usuario: %1").arg(exceptionMessage(error));
    } catch (...) {}
    // Reached only for a thrown object that does not derive from std::exception and so has no text
    // to show.
    return QStringLiteral("No se eliminó el usuario.");
}
