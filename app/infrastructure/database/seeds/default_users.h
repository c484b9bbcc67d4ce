#pragma once
// The account every database starts with.

#include <QString>
#include <vector>

struct DefaultUser {
    QString username;
    QString passwordHash;
    bool isActive = true;
};

// Hashes the installation's initial administrator password (stored first when
// the installation has none) on the first call only; used only when "admin"
// has to be inserted. Throws when the installation settings cannot be read or
// written.
const std::vector<DefaultUser>& defaultUsers();
