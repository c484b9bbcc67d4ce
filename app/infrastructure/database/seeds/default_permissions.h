#pragma once
// The permission keys of access control, with their names and modules.

#include <QString>
#include <vector>

struct DefaultPermission {
    QString key;
    QString name;
    QString module;
};

const std::vector<DefaultPermission>& defaultPermissions();
