#pragma once
// The application's start-up: log, crash capture, cloud start (never
// blocking the till), window, provider container, synchronisation timers,
// then the interface. A failure before the interface runs shows the crash
// screen instead.

#include "platform/app_entry.h"

#include <QString>

class AppContext;
class QWidget;

namespace AppStartup {

// Builds the root for the host window; `providers` none: the run's own.
QWidget* start(const AppLaunch& launch, AppContext* providers = nullptr);

// Folders of the cloud kit's local cache below `localAppData`, removed at
// every start so that a damaged cache never blocks the program.
void removeCloudCacheFolders(const QString& localAppData, const QString& companyName);

// The crash handler: logs the fatal entry and, while the interface has not
// started, answers the crash screen to show in its place (once); afterwards
// null, the error stays in the log only.
QWidget* handleCrash(const QString& error, const QString& stackTrace);

// Whether the interface has started (uncaught errors are only logged then).
bool hasStarted();
void resetForTests();

}  // namespace AppStartup
