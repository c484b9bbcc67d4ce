#include "infrastructure/services/users/assign_permissions_service.h"

#include "core/log_sink.h"
#include "infrastructure/domain/repositories/users/role_permission_repository.h"
#include "infrastructure/domain/repositories/users/user_permission_repository.h"
#include "infrastructure/services/users/access_guard.h"

#include <stdexcept>

namespace {

// "+Cancelar venta, −Ver cierres anteriores" between two key lists.
QString changes(AccessGuard& guard, const QStringList& before, const QStringList& after) {
    QStringList added;
    QStringList removed;
    for (const QString& key : after)
        if (!before.contains(key)) added << key;
    for (const QString& key : before)
        if (!after.contains(key)) removed << key;
    QStringList parts;
    for (const QString& name : guard.namesOf(added)) parts << QLatin1Char('+') + name;
    for (const QString& name : guard.namesOf(removed)) parts << QStringLiteral("−") + name;
    return parts.isEmpty() ? QStringLiteral("sin cambios") : parts.join(QStringLiteral(", "));
}

}  // namespace

void AssignPermissionsService::assign(const ActingUser& actor, const QString& kind, qint64 holderId,
                                      const std::vector<qint64>& permissionIds, const PermissionSelection& selection) {
    if (selection.size() != permissionIds.size())
        throw std::invalid_argument(
            "No se guardaron los permisos: la selección no corresponde a la lista de permisos.");
    std::vector<qint64> chosen;
    for (std::size_t i = 0; i < permissionIds.size(); ++i)
        if (selection[i].second) chosen.push_back(permissionIds[i]);
    const bool role = kind == QLatin1String(kRoleKind);
    // A role's grants change what its holders can do: the acting user must
    // hold what it gave before as well as what it will give.
    const QStringList before = role ? _guard.keysOfRole(holderId) : _guard.ownGrantsOfUser(holderId);
    const QStringList after = _guard.keysOfPermissions(chosen);
    const QString holder = role ? QStringLiteral("del rol «%1»").arg(_guard.roleName(holderId))
                                : QStringLiteral("del usuario %1").arg(_guard.userName(holderId));
    // An account's grants: he must hold all it can do now, its role's keys too.
    const QStringList held = role ? before : _guard.keysOfUser(holderId);
    _guard.requireAll(actor, held + after,
                      QStringLiteral("Los permisos %1 incluyen permisos que usted no tiene").arg(holder));
    if (role)
        _roles.assignPermissions(holderId, chosen);
    else
        _users.assignPermissions(holderId, chosen);
    LogSink::log(QStringLiteral("👥 [Accesos] %1 cambió los permisos %2: %3.")
                     .arg(actor.name, holder, changes(_guard, before, after)));
}
