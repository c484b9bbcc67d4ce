// The export and restore cards of the backup page and the restore's dialogs,
// over a database of their own in the temporary folder: the page wide and on
// each tab, the busy export button, the safety question, the progress at its
// fourth step, the dialog that ends the program and a refused file's error.

#include "scenes.h"

#include "core/app_terminator.h"
#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "core/timer_wait.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/backup/backup_provider.h"
#include "presentation/screens/settings/backup/backup_restore_dialogs.h"
#include "presentation/screens/settings/backup/backup_restore_flow.h"
#include "presentation/screens/settings/backup/backup_screen.h"
#include "presentation/utils/shell_colors.h"

#include <QDir>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>

namespace {

// An export and a restore that never end, so that the busy faces stay.
class WaitingRepository final : public BackupRepository {
public:
    using BackupRepository::BackupRepository;
    // Waits on the system timers, so advancing the ManualTimers of the progress scene cannot
    // finish it.
    QCoro::Task<bool> exportDatabase() override {
        co_await waitFor(Timers::system(), std::chrono::hours(1));
        co_return true;
    }
    // Answers at once with a fixed path, so no file chooser opens and the file need not exist.
    QCoro::Task<std::optional<QString>> pickBackupFile() override {
        co_return QStringLiteral("/media/usb/backup_20250301_1842.json");
    }
    // Both arguments stay unused: no file is read and no step is reported to the progress object.
    QCoro::Task<void> restoreFromImport(QString, std::shared_ptr<backup_restore::RestoreProgress>) override {
        co_await waitFor(Timers::system(), std::chrono::hours(1));
    }
};

// Builds the shared context on the first call and returns the same one afterwards, so all scenes
// here use one database. The folder is emptied before the database opens in it, which drops what
// an earlier run left; doing that on later calls would delete the file under an open connection.
// The overrides are in place before AppScope::set() makes the context reachable from elsewhere.
AppContext& restoreContext() {
    static AppContext context;
    static bool made = false;
    if (!made) {
        made = true;
        const QString folder = QDir::tempPath() + QStringLiteral("/tolvano-backup-restore-scenes");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        static AppDatabase database(AppDatabaseConnection::atPath(folder + QStringLiteral("/app_database.sqlite")));
        context.override(appDatabaseProvider, [](AppContext&) { return AppContext::borrowed(database); });
        context.override(backupProviderFactoryProvider, [](AppContext&) {
            return std::make_shared<BackupProviderFactory>([](AppContext& providers, QWidget*) {
                auto repository = std::make_unique<WaitingRepository>(providers.read(appDatabaseProvider),
                                                                      providers.read(databaseWorkerProvider),
                                                                      providers.read(clockProvider));
                // The state is captured by value, because the provider may ask for it long after
                // this factory call has returned.
                AuthState admin;
                admin.user = UserModel{1, QStringLiteral("admin"), {}, true, {}};
                return std::make_unique<BackupProvider>(std::move(repository), [admin] { return admin; });
            });
        });
        AppScope::set(&context);
    }
    return context;
}

// Puts the page into the window's layout, which must already exist, and adds the dialog host and
// toast that the other scenes need. It therefore has to run before press(), openOver() or a toast.
// Tab 0 is the export side and tab 1 the restore side.
BackupScreen* page(QWidget& window, int tab = 0) {
    auto* screen = new BackupScreen(backupScreenDeps(restoreContext()), &window);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setStyleSheet(QStringLiteral("#BackupScreen { background: %1; }").arg(look::surface(screen).name()));
    window.layout()->addWidget(screen);
    new DialogHost(nullptr, &window);
    new Toast(&window);
    if (auto* tabs = screen->findChild<QTabBar*>(QStringLiteral("backupTabBar"))) tabs->setCurrentIndex(tab);
    return screen;
}

// A name that matches no button does nothing, and click() ignores a disabled one, so a renamed
// button shows up only as a picture of the untouched page.
void press(QWidget& window, const char* name) {
    if (auto* button = window.findChild<QPushButton*>(QLatin1String(name))) button->click();
}

// Looks the host up from the page, which is the first item of the layout because page() added it;
// with an empty layout there would be no item to ask. Neither a click outside nor Escape closes
// the dialog.
void openOver(QWidget& window, QWidget* dialog) {
    DialogOptions fixed;
    fixed.barrierDismissible = false;
    fixed.escapeDismissible = false;
    DialogHost::of(window.layout()->itemAt(0)->widget())->open(dialog, fixed);
}

}  // namespace

// Only describes the scenes: each lambda runs when it is called with a window, and the context and
// its database are first made then, not while the list is built.
std::vector<Scene> backupRestoreScenes() {
    std::vector<Scene> list;
    list.push_back({QStringLiteral("backup-restore:page"),
                    QStringLiteral("the backup page with its export and restore cards (side by side from 1300 px)"),
                    [](QWidget& window) { page(window); }});
    list.push_back({QStringLiteral("backup-restore:restore-tab"),
                    QStringLiteral("the narrow backup page on its RESTAURAR tab"),
                    [](QWidget& window) { page(window, 1); }});
    list.push_back({QStringLiteral("backup-restore:exporting"),
                    QStringLiteral("the export card while its file is written"), [](QWidget& window) {
                        // The page must exist before the press, which looks for the button among
                        // the window's children. The export it starts then waits in
                        // WaitingRepository, keeping the card busy.
                        page(window);
                        press(window, "backupExportButton");
                    }});
    list.push_back({QStringLiteral("backup-restore:confirm"), QStringLiteral("the safety question of a restore"),
                    [](QWidget& window) {
                        page(window, 1);
                        press(window, "backupRestoreButton");
                    }});
    list.push_back({QStringLiteral("backup-restore:progress"),
                    QStringLiteral("the restore's progress at its fourth step"), [](QWidget& window) {
                        page(window, 1);
                        // Static because the dialog is handed these timers and outlives this
                        // lambda; a local object would be gone by the time the dialog used them
                        // again.
                        static ManualTimers timers;
                        openOver(window, new BackupRestoreProgressDialog(timers));
                        // Has to come after the dialog is built and opened, so that the time
                        // passes for timers the dialog has already started. The 5.6 seconds pass
                        // at once, without a real wait.
                        timers.advance(std::chrono::milliseconds(5600));
                    }});
    list.push_back({QStringLiteral("backup-restore:restored"),
                    QStringLiteral("the dialog that ends the program after a restore"), [](QWidget& window) {
                        page(window, 1);
                        // The terminator is only handed to the dialog here; the scene itself does
                        // not call it.
                        openOver(window, new BackupRestoredDialog(restoreContext().read(appTerminatorProvider)));
                    }});
    list.push_back({QStringLiteral("backup-restore:error"), QStringLiteral("a refused backup file's message"),
                    [](QWidget& window) {
                        BackupScreen* screen = page(window, 1);
                        ToastOptions shown;
                        shown.kind = ToastKind::error;
                        // A full minute, so that the message is still up when the picture is
                        // taken.
                        shown.duration = std::chrono::seconds(60);
                        Toast::showMessage(screen,
                                           QString::fromUtf8(kRestoreErrorPrefix) +
                                               QStringLiteral("El archivo no es un respaldo válido: no tiene ningún "
                                                              "usuario activo y nadie podría entrar al sistema."),
                                           shown);
                    }});
    return list;
}
