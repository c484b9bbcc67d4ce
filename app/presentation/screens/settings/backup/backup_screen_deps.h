#pragma once
// What the backup page and its cards reach of the container, each made when
// a card first reads it.

#include "core/providers/provider_handle.h"

#include <functional>
#include <memory>

class AppTerminator;
class AutoBackupSettingsNotifier;
class BackupProvider;
class QWidget;
class Timers;
namespace platform {
class FileDialogs;
}

struct BackupScreenDeps {
    ProviderHandle<Timers> timers;
    ProviderHandle<AppTerminator> appTerminator;
    ProviderHandle<AutoBackupSettingsNotifier> autoBackupSettings;
    ProviderHandle<platform::FileDialogs> fileDialogs;
    // The page's own BackupProvider, made by the run's factory.
    std::function<std::unique_ptr<BackupProvider>(QWidget* page)> makeBackupProvider;
};

BackupScreenDeps backupScreenDeps(AppContext& context);
