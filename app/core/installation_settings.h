#pragma once
// Settings of this installation that live outside the database, in
// "installation_settings.json" in the application-support folder.

#include "core/app_error.h"

#include <QString>
#include <stdexcept>

class Random;

class InstallationSettingsError : public AppError {
public:
    using AppError::AppError;
};

namespace InstallationSettings {

QString filePath();

// The initial password of the account "admin" (six digits), or empty text when
// the installation holds none yet. The login form offers it until the first
// setup is completed.
QString initialAdminPassword();

// The same, but a damaged file throws InstallationSettingsError instead of
// reading as no password.
QString storedInitialAdminPassword();

// The stored initial password; when there is none, six digits from the secure
// generator are stored first. Other settings in the file are kept. Throws
// InstallationSettingsError when the file cannot be read as settings or
// cannot be written; a damaged file is never overwritten.
QString ensureInitialAdminPassword(Random& random);
QString ensureInitialAdminPassword();

// The installation's client id, which the support calls send: the stored
// one, or 32 hexadecimal digits from the secure generator stored first. Fails
// as ensureInitialAdminPassword does.
QString ensureClientId(Random& random);
QString ensureClientId();

}  // namespace InstallationSettings
