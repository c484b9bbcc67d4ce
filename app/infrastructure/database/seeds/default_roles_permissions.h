#pragma once
// The permission keys of each default role, in the order the roles are reset.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

using DefaultRoleGrants = std::vector<std::pair<QString, QStringList>>;

// Administrador and Supervisor take every key of defaultPermissions(), so a
// new permission reaches both; Vendedor its fixed list.
const DefaultRoleGrants& defaultRolePermissions();
