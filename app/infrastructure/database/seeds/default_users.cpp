/*
 * Builds the starting account afresh at each call, because its password hash may differ between
 * calls.
 */
#include "infrastructure/database/seeds/default_users.h"

#include "core/installation_settings.h"
#include "core/password_hasher.h"

std::vector<DefaultUser> defaultUsers() {
    return {
        {QStringLiteral("admin"), PasswordHasher::hash(InstallationSettings::ensureInitialAdminPassword()), true},
    };
}
