/*
 * Ties the backup page's dependencies to one AppContext. The context must outlive the returned
 * struct, because the factory lambda holds a reference to it and reads the provider factory again
 * on each call.
 */
#include "presentation/screens/settings/backup/backup_screen_deps.h"

#include "core/app_terminator.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/providers/backup/backup_provider.h"
#include "presentation/providers/platform/file_dialogs_provider.h"

BackupScreenDeps backupScreenDeps(AppContext& context) {
    return {
        .timers = {context, timersProvider},
        .appTerminator = {context, appTerminatorProvider},
        .autoBackupSettings = {context, autoBackupSettingsProvider},
        .fileDialogs = {context, fileDialogsProvider},
        .makeBackupProvider =
            [&context](QWidget* page) { return context.read(backupProviderFactoryProvider)(context, page); },
    };
}
