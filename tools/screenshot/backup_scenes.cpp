// The backup page over a database of its own in the temporary folder: the
// automatic backup switched off, switched on with a folder, a moment and a
// last run, and the narrow page on its "AUTO" tab.

#include "scenes.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/auto_backup_settings_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/backup_dao_providers.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/screens/settings/backup/backup_screen.h"
#include "presentation/utils/shell_colors.h"

#include <QDir>
#include <QLayout>
#include <QTabBar>

namespace {

// Renders the backup page in three states over one context that is made on first use and kept for
// the rest of the process. Each scene first writes its settings with configure and then builds the
// page, so the picture doesn't depend on what an earlier scene left in the shared database. The
// database is a static, which is why the provider override can lend it out without capturing
// anything.
AppContext& backupContext() {
    static AppContext context;
    static bool made = false;
    if (!made) {
        made = true;
        const QString folder = QDir::tempPath() + QStringLiteral("/tolvano-backup-scenes");
        // Has to happen before the database is opened: a file left by an earlier run would bring
        // its old settings along.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        static AppDatabase database(AppDatabaseConnection::atPath(folder + QStringLiteral("/app_database.sqlite")));
        context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        AppScope::set(&context);
    }
    return context;
}

// Writes the same folder, moment and last run whether enabled or not, so the switch alone tells
// the two states apart.
void configure(bool enabled) {
    AppContext& context = backupContext();
    AutoBackupSettingsDao::Changes changes;
    changes.enabled = enabled;
    changes.onExit = true;
    changes.onClosure = false;
    changes.folderPath = QStringLiteral("/media/panaderia/USB-RESPALDOS/respaldos automáticos de la caja principal");
    changes.lastRunAt = QDateTime(QDate(2025, 3, 7), QTime(18, 5, 42));
    context.read(autoBackupSettingsDaoProvider).updateSettings(changes);
    // The row was written through the DAO, so the provider loads after it; in the other order it
    // would read the previous values.
    context.read(autoBackupSettingsProvider).load();
}

BackupScreen* page(QWidget& window) {
    auto* screen = new BackupScreen(backupScreenDeps(backupContext()), &window);
    // Lets a custom widget paint the background that its style sheet gives it.
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setStyleSheet(QStringLiteral("#BackupScreen { background: %1; }").arg(look::surface(screen).name()));
    window.layout()->addWidget(screen);
    new Toast(&window);
    return screen;
}

}  // namespace

std::vector<Scene> backupScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("backup:off"), QStringLiteral("the backup page, automatic backups switched off"),
                    [](QWidget& window) {
                        configure(false);
                        page(window);
                    }});
    list.push_back({QStringLiteral("backup:on"),
                    QStringLiteral("the backup page, automatic backups on at exit with a folder and a last run"),
                    [](QWidget& window) {
                        configure(true);
                        page(window);
                    }});
    list.push_back(
        {QStringLiteral("backup:tabs"), QStringLiteral("the narrow backup page on its AUTO tab"), [](QWidget& window) {
             configure(true);
             BackupScreen* screen = page(window);
             // Tab indexes start at 0, so 2 is the third tab. Without a tab bar of that name the
             // page stays on the tab it opened with.
             if (auto* tabs = screen->findChild<QTabBar*>(QStringLiteral("backupTabBar"))) tabs->setCurrentIndex(2);
         }});
    return list;
}
