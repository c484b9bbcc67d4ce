/*
 * Decides whether an acting user holds the permission keys that a change involves, and words the
 * refusal when he does not. The services first collect the keys of a role, a user or a set of
 * permissions here, then pass them to requireAll(). Keys are used for comparing, display names
 * only for messages. Each call reads the database anew, so calls made within a transaction see its
 * current state.
 */
#include "infrastructure/services/users/access_guard.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/permission_dao.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/database/daos/role_permission_dao.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/daos/user_permission_dao.h"

void AccessGuard::requireAll(const ActingUser& actor, const QStringList& keys, const QString& refusal) {
    const QStringList lacking = actor.missing(keys);
    if (lacking.isEmpty()) return;
    // `refusal` comes without final punctuation, as the list and the full stop are added here: "…:
    // Cancelar venta, Ver cierres."
    throw GrantRefusedError(refusal + QStringLiteral(": ") + namesOf(lacking).join(QStringLiteral(", ")) +
                            QLatin1Char('.'));
}

QStringList AccessGuard::keysOfPermissions(const std::vector<qint64>& permissionIds) {
    QStringList keys;
    // The keys follow the order of the permission table and not that of the ids, and an id given
    // twice yields its key once.
    for (const PermissionData& permission : PermissionDao(_database).getAllPermissions())
        if (std::find(permissionIds.begin(), permissionIds.end(), permission.id) != permissionIds.end())
            keys << permission.key;
    return keys;
}

QStringList AccessGuard::keysOfRole(qint64 roleId) {
    std::vector<qint64> ids;
    for (const RolePermissionData& grant : RolePermissionDao(_database).getPermissionsByRole(roleId))
        ids.push_back(grant.permissionId);
    return keysOfPermissions(ids);
}

QStringList AccessGuard::keysOfUser(qint64 userId) {
    return UserPermissionDao(_database).getEffectivePermissionKeys(userId);
}

QStringList AccessGuard::ownGrantsOfUser(qint64 userId) {
    return UserPermissionDao(_database).getGrantedPermissionKeys(userId);
}

QStringList AccessGuard::namesOf(const QStringList& keys) {
    const std::vector<PermissionData> permissions = PermissionDao(_database).getAllPermissions();
    QStringList names;
    for (const QString& key : keys) {
        const auto found = std::find_if(permissions.begin(), permissions.end(),
                                        [&](const PermissionData& permission) { return permission.key == key; });
        // A key without a permission row stands for itself, so the result has one name per key.
        names << (found == permissions.end() ? key : found->name);
    }
    return names;
}

QString AccessGuard::roleName(qint64 roleId) {
    for (const RoleData& role : RoleDao(_database).getAllRoles())
        if (role.id == roleId) return role.name;
    // The number takes the place of a missing name, so a message can still be built: role 7 reads
    // "#7".
    return QStringLiteral("#%1").arg(roleId);
}

QString AccessGuard::userName(qint64 userId) {
    const auto user = UserDao(_database).getUserById(userId);
    return user ? user->username : QStringLiteral("#%1").arg(userId);
}
