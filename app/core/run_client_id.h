#pragma once
// The installation's client id as the splash read it for this run; services
// below the presentation read it here. Empty until the splash sets it.

#include <QString>

namespace RunClientId {
QString get();
void set(const QString& clientId);
}  // namespace RunClientId
