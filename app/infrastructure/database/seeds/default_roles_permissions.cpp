/*
 * Builds the list of keys each default role is granted; resetDefaultGrants clears a role before
 * granting them, so grants changed by hand on these roles last only until the next seeding.
 */
#include "infrastructure/database/seeds/default_roles_permissions.h"

#include "infrastructure/database/seeds/default_permissions.h"

const DefaultRoleGrants& defaultRolePermissions() {
    static const DefaultRoleGrants grants = [] {
        QStringList all;
        for (const auto& permission : defaultPermissions()) all.append(permission.key);
        // A role name must match one in defaultRoles(), or resetDefaultGrants passes over its
        // entry.
        return DefaultRoleGrants{
            {QStringLiteral("Administrador"), all},
            {QStringLiteral("Supervisor"), all},
            {QStringLiteral("Vendedor"),
             {QStringLiteral("ventas.crear"), QStringLiteral("caja.abrir"), QStringLiteral("caja.cerrar"),
              QStringLiteral("caja.retirar"), QStringLiteral("caja.agregar"), QStringLiteral("planilla.abrirperiodo"),
              QStringLiteral("planilla.cerrarperiodo"), QStringLiteral("gastos.registrarvale"),
              QStringLiteral("gastos.registrabono"), QStringLiteral("gastos.registrarextra"),
              QStringLiteral("gastos.registrardeduccion")}},
        };
    }();
    return grants;
}
