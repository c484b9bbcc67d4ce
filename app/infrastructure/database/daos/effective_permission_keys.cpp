/*
 * Builds the key list in two passes, roles first and then the personal overrides.
 */
#include "infrastructure/database/daos/effective_permission_keys.h"

QStringList effectivePermissionKeys(const QStringList& roleKeys, const std::vector<PermissionOverride>& overrides) {
    QStringList keys;
    auto add = [&keys](const QString& key) {
        if (!keys.contains(key)) keys.append(key);
    };
    for (const QString& key : roleKeys) add(key);
    // Overrides apply in order, so the last one for a key wins. Roles a, b with a revoked and c
    // granted give b, c.
    for (const PermissionOverride& entry : overrides) {
        if (entry.allowed)
            add(entry.key);
        else
            keys.removeAll(entry.key);
    }
    return keys;
}
