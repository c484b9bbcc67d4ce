#include "infrastructure/database/seeds/default_users.h"

#include "core/installation_settings.h"
#include "core/password_hasher.h"

const std::vector<DefaultUser>& defaultUsers() {
    static const std::vector<DefaultUser> users = {
        {QStringLiteral("admin"), PasswordHasher::hash(InstallationSettings::ensureInitialAdminPassword()), true},
    };
    return users;
}
