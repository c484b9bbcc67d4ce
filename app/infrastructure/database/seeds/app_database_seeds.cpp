// The rows every database must hold: roles, permissions, the default roles'
// grants, the account "admin" and the default customer. Each run adds only
// what is missing; the default roles' grants are reset every time.

#include "infrastructure/database/app_database.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/console_output.h"
#include "core/installation_settings.h"
#include "core/log_sink.h"
#include "core/password_hasher.h"
#include "infrastructure/database/daos/permission_dao.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/database/daos/role_permission_dao.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/daos/user_role_dao.h"
#include "infrastructure/database/seeds/default_permissions.h"
#include "infrastructure/database/seeds/default_roles.h"
#include "infrastructure/database/seeds/default_roles_permissions.h"
#include "infrastructure/database/seeds/default_users.h"
#include "infrastructure/database/seeds/lost_initial_password.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

const QString kAdmin = QStringLiteral("admin");

QHash<QString, qint64> ensureRoles(AppDatabase& database) {
    const std::vector<RoleData> existing = database.roleDao().getAllRoles();
    QHash<QString, qint64> ids;
    for (const DefaultRole& role : defaultRoles()) {
        const auto found = std::find_if(existing.begin(), existing.end(),
                                        [&](const RoleData& stored) { return stored.name == role.name; });
        if (found != existing.end()) {
            ids.insert(role.name, found->id);
            continue;
        }
        RolesCompanion values = RolesCompanion::insert(role.name);
        values.description = role.description;
        ids.insert(role.name, database.roles().insert(values));
    }
    return ids;
}

void ensurePermissions(AppDatabase& database) {
    QSet<QString> keys;
    for (const PermissionData& permission : database.permissionDao().getAllPermissions()) keys.insert(permission.key);
    for (const DefaultPermission& permission : defaultPermissions())
        if (!keys.contains(permission.key))
            database.permissionDao().insertPermission(
                PermissionsCompanion::insert(permission.key, permission.name, permission.module));
}

void resetDefaultGrants(AppDatabase& database, const QHash<QString, qint64>& roleIds) {
    const std::vector<PermissionData> permissions = database.permissionDao().getAllPermissions();
    for (const auto& [roleName, keys] : defaultRolePermissions()) {
        const auto role = roleIds.constFind(roleName);
        if (role == roleIds.constEnd()) continue;
        database.rolePermissionDao().removeAllPermissionsForRole(role.value());
        for (const QString& key : keys) {
            const auto permission = std::find_if(permissions.begin(), permissions.end(),
                                                 [&](const PermissionData& stored) { return stored.key == key; });
            if (permission != permissions.end()) {
                try {
                    database.rolePermissionDao().assignPermission(role.value(), permission->id);
                    continue;
                } catch (const std::exception&) {}
            }
            consoleLine(QStringLiteral("⚠️ Permiso no encontrado: ") + key);
        }
    }
}

void ensureAdmin(AppDatabase& database, qint64 administratorRoleId) {
    // User names are unique regardless of case, so an "Admin" holds the place.
    if (const auto existing = database.userDao().findByUsernameInsensitive(kAdmin)) {
        // An account left without any role (a start killed between the two
        // writes) gets its role back; one with a role keeps it.
        const bool hasRole =
            !database.connection()
                 .queryValue(QStringLiteral("SELECT 1 FROM user_roles WHERE user_id = ? LIMIT 1"), {existing->id})
                 .isNull();
        if (!hasRole && administratorRoleId != 0) UserRoleDao(database).assignRole(existing->id, administratorRoleId);
        return;
    }
    const std::vector<DefaultUser> users = defaultUsers();
    const auto admin =
        std::find_if(users.begin(), users.end(), [](const DefaultUser& user) { return user.username == kAdmin; });
    UsersCompanion values = UsersCompanion::insert(admin->username, admin->passwordHash);
    values.isActive = true;
    values.createdAt = Clock::system().now();
    // The account and its role are written together.
    database.connection().transaction([&] {
        const qint64 userId = database.userDao().insertUser(values);
        UserRoleDao(database).assignRole(userId, administratorRoleId);
    });
}

}  // namespace

void AppDatabase::initializeSeedData() {
    const QHash<QString, qint64> roleIds = ensureRoles(*this);
    ensurePermissions(*this);
    resetDefaultGrants(*this, roleIds);
    ensureAdmin(*this, roleIds.value(QStringLiteral("Administrador")));
}

void renewLostInitialPassword(AppDatabase& database) {
    // Only a shop where nothing but the first start happened: the owner has
    // never logged in with anything but the initial password.
    const SqlValue untouched = database.connection().queryValue(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM users) = 1 AND (SELECT COUNT(*) FROM customers) <= 1 AND "
                       "NOT EXISTS (SELECT 1 FROM products) AND NOT EXISTS (SELECT 1 FROM fiscal_closures) AND "
                       "NOT EXISTS (SELECT 1 FROM invoices) AND NOT EXISTS (SELECT 1 FROM employees) AND "
                       "COALESCE((SELECT is_first_setup_completed FROM general_settings_table WHERE id = 1), 0) = 0"));
    if (untouched != SqlValue(1) || !database.userDao().findByUsernameInsensitive(kAdmin)) return;
    if (!InstallationSettings::storedInitialAdminPassword().isEmpty()) return;
    // The file that held the admin's first password is gone (a cut before it
    // reached the disk): that password was shown nowhere, so a new one is
    // made and offered on the login instead of locking the shop out.
    const QString password = InstallationSettings::ensureInitialAdminPassword();
    database.userDao().updateAdminPassword(PasswordHasher::hash(password));
    LogSink::log(
        QStringLiteral("⚠️ [Instalación] Faltaba la contraseña inicial del administrador; se creó una nueva"));
}

void AppDatabase::seedDefaultCustomers() {
    try {
        if (customers().selectSingle(QStringLiteral("WHERE id = ?"), {1})) return;
        CustomersCompanion values = CustomersCompanion::insert(QStringLiteral("Consumidor final"),
                                                               QStringLiteral("consumer_final"), Clock::system().now());
        values.id = 1;
        values.identification = std::nullopt;
        values.phone = std::nullopt;
        values.email = std::nullopt;
        values.address = std::nullopt;
        customers().insert(values);
    } catch (const std::exception& error) {
        consoleLine(QStringLiteral("⚠️ Error seed clientes: ") + exceptionMessage(error));
    }
}
