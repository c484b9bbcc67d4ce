#pragma once
// A user's effective permission keys: the keys of the user's roles, plus the
// personal grants, minus the personal revocations (a revocation beats a role).

#include <QString>
#include <QStringList>
#include <vector>

struct PermissionOverride {
    QString key;
    bool allowed = true;
};

// Insertion order is kept: role keys as read, then new grants at the end; a
// key met twice keeps its first place.
QStringList effectivePermissionKeys(const QStringList& roleKeys, const std::vector<PermissionOverride>& overrides);
