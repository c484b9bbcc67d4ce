#pragma once
// What the login reads of a user's grants: the keys of the user's roles with
// the user's own grants added and revocations removed.

#include <QStringList>

class EffectivePermissionReader {
public:
    virtual ~EffectivePermissionReader() = default;
    virtual QStringList getEffectivePermissions(qint64 userId) = 0;
};
