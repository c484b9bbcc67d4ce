/*
 * Supplies the default roles' names and descriptions; ensureRoles matches by exact name, so a
 * renamed role is added beside the old one.
 */
#include "infrastructure/database/seeds/default_roles.h"

const std::vector<DefaultRole>& defaultRoles() {
    static const std::vector<DefaultRole> roles = {
        {QStringLiteral("Administrador"), QStringLiteral("Acceso total al sistema")},
        {QStringLiteral("Vendedor"), QStringLiteral("Acceso limitado a ventas y clientes")},
        {QStringLiteral("Supervisor"), QStringLiteral("Puede ver reportes y gestionar caja, pero no usuarios")},
    };
    return roles;
}
