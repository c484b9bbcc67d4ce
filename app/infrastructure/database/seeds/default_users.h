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
// the installation has none) at each call, so a database seeded later in the
// same run gets the password the installation holds then; used only when
// "admin" has to be inserted. Throws when the installation settings cannot be
// read or written.
std::vector<DefaultUser> defaultUsers();
