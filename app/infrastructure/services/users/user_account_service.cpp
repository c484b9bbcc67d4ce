#include "infrastructure/services/users/user_account_service.h"

#include "core/app_error.h"
#include "core/password_hasher.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "infrastructure/database/schema/data_errors.h"
#include "infrastructure/database/sqlite/sqlite_error.h"
#include "infrastructure/domain/repositories/users/user_repository.h"
#include "infrastructure/domain/repositories/users/user_role_repository.h"

namespace {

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
        std::rethrow_exception(failure);
    } catch (const InvalidDataError& error) {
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

template <class Work>
auto UserAccountService::_guarded(Work&& work) {
    try {
        return _database.connection().transaction(std::forward<Work>(work));
    } catch (...) {
        throw UserAccountError(saveFailureMessage(std::current_exception()));
    }
}

qint64 UserAccountService::addAccount(const UserModel& user, std::optional<qint64> roleId) {
    return _guarded([&] {
        const qint64 id = _users.createUser(user);
        if (roleId) {
            UserRoleDao links(_database);
            UserRoleRepository(links).assignRole(id, *roleId);
        }
        return id;
    });
}

void UserAccountService::updateAccount(const UserModel& user, bool hashPassword, std::optional<qint64> roleId) {
    _guarded([&] {
        _users.updateUser(user, hashPassword);
        if (roleId) {
            UserRoleDao links(_database);
            UserRoleRepository(links).replaceRoleForUser(user.id, *roleId);
        }
    });
}

std::optional<qint64> UserAccountService::roleOf(qint64 userId) {
    UserRoleDao links(_database);
    return UserRoleRepository(links).getRoleIdByUser(userId);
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
    return QStringLiteral("No se eliminó el usuario.");
}
