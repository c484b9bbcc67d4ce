/*
 * Brings the program up in a fixed order: log and error hooks, Qt's texts and locale, the wheel
 * guard, then cloud, window, database, timers and finally the root widget that start returns. A
 * std::exception thrown inside start's try block goes through crashText and handleCrash and comes
 * back as the crash screen instead. The shared `started` flag decides what handleCrash does: start
 * clears it first and sets it once the root is built, and only while it is false is a screen made.
 * Cloud sign-in and synchronisation are coroutines whose tasks are dropped, so start does not wait
 * for them to finish.
 */
#include "presentation/startup/app_startup.h"

#include "config/router/app_router.h"
#include "core/app_error.h"
#include "core/format/locale_format.h"
#include "core/log_sink.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/database/database_lifecycle_provider.h"
#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "platform/plugin_registry.h"
#include "platform/window_manager.h"
#include "presentation/app_root.h"
#include "presentation/app_scope.h"
#include "presentation/perf/perf_log_service.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/providers/support/remote_support_providers.h"
#include "presentation/startup/qt_spanish_texts.h"
#include "presentation/startup/session_permission_check.h"
#include "presentation/startup/startup_crash_screen.h"
#include "presentation/startup/wheel_guard.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/utils/storage_error_text.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

using namespace std::chrono_literals;

namespace {

// Set by a finished start and also by the first crash screen; either way later crashes are only
// logged.
bool started = false;
QtMessageHandler previousHandler = nullptr;

// Errors the toolkit reports go to the console as before and into the log;
// they never replace the interface.
void uiMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler) previousHandler(type, context, message);
    // Debug, info and warning messages stop at the previous handler; only critical and fatal ones
    // reach the log.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        LogSink::log(QStringLiteral("🔥 Error de la interfaz (UI - Renderizado)"), message);
}

// The crash screen's text: SQLite's own English becomes what it means and
// what to do; the log keeps the original.
QString crashText(const std::exception& error) {
    const QString original = exceptionMessage(error);
    const QString shown = storageErrorText(error, QStringLiteral("el programa no pudo iniciar"));
    // Only a replaced text needs this entry: an unchanged one is logged by handleCrash anyway.
    if (shown != original) LogSink::log(QStringLiteral("🔥 Error de la base de datos al iniciar"), original);
    return shown;
}

// A flag of its own, because the previous terminate handler may be null and so cannot tell whether
// the hook is in place.
bool terminateHooked = false;
std::terminate_handler previousTerminate = nullptr;

// An exception nothing caught ends the process; it is logged first.
[[noreturn]] void onTerminate() {
    // Terminate can also be called with no exception active, for example when a joinable
    // std::thread is destroyed; then nothing is logged here.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            AppStartup::handleCrash(crashText(error), QStringLiteral("(error no capturado)"));
        } catch (...) {
            AppStartup::handleCrash(QStringLiteral("error desconocido"), QStringLiteral("(error no capturado)"));
        }
    }
    // A terminate handler must not return; the abort below covers a previous handler that is null
    // or does return.
    if (previousTerminate) previousTerminate();
    std::abort();
}

// The cloud never holds up the till: every failure here is logged and the
// program runs without it.
QCoro::Task<void> startCloud(StartupCloudServices& cloud) {
    try {
        co_await cloud.initialize();
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ No se pudo iniciar la nube; se continúa sin ella: ") + exceptionMessage(error));
        co_return;
    }
    // An existing anonymous user is kept, so a new one is created only when there is none. A
    // failed sign-in does not end the coroutine: the persistence setting below is still applied.
    if (const auto existing = cloud.currentUserId()) {
        LogSink::log(QStringLiteral("🔑 Sesión anónima existente: ") + *existing);
    } else {
        try {
            const QString id = co_await cloud.signInAnonymously();
            LogSink::log(QStringLiteral("🔑 Nueva sesión anónima creada: ") + id);
        } catch (const std::exception& error) {
            LogSink::log(QStringLiteral("❌ Error al crear sesión anónima: ") + exceptionMessage(error));
        }
    }
    try {
        cloud.disableLocalPersistence();
        LogSink::log(QStringLiteral("🔒 Firestore: Persistencia desactivada exitosamente."));
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ No se pudo configurar settings Firestore: ") + exceptionMessage(error));
    }
}

// The sync manager's operations never fail.
QCoro::Task<void> firstSync(SyncManager& sync) {
    LogSink::log(QStringLiteral("🤖 [Main] Iniciando servicio de sincronización (SyncManager)..."));
    // Each step is awaited before the next, so both repairs have ended when this routine sends the
    // pending sales.
    co_await sync.repairFalselySyncedSales();
    co_await sync.repairCloudSaleDates();
    co_await sync.processPendingSales();
}

// The small start-up window of the splash, prepared hidden, then shown.
void prepareWindow(platform::PluginRegistry* registry) {
    auto manager = registry ? registry->get<platform::WindowManager>() : nullptr;
    if (!manager) return;
    manager->setTitleBarStyle(platform::TitleBarStyle::hidden);
    // Full-screen, maximised and minimised states are left first, so that the size and position
    // below apply to a normal window. Centring follows the resize because it depends on the final
    // size.
    if (manager->isFullScreen()) manager->setFullScreen(false);
    if (manager->isMaximized()) manager->unmaximize();
    if (manager->isMinimized()) manager->restore();
    manager->setSize(QSize(600, 350));
    manager->center();
    manager->setMinimumSize(QSize(0, 0));
    manager->setBackgroundColor(QColor(0, 0, 0, 0));
    manager->setSkipTaskbar(false);
    manager->setTitle(QStringLiteral("Tolvano POS"));
    manager->show();
    manager->focus();
}

}  // namespace

namespace AppStartup {

bool hasStarted() { return started; }

// The screen is made without a parent, so it belongs to the caller. A null answer means that there
// is nothing to show in place of the interface.
QWidget* handleCrash(const QString& error, const QString& stackTrace) {
    LogSink::log(QStringLiteral("🔥 CRASH FATAL (zona de arranque)"), error, stackTrace);
    if (started) return nullptr;
    started = true;  // a second error is only logged
    return new StartupCrashScreen(error, stackTrace);
}

// Clears the flag only; the message and terminate hooks stay installed.
void resetForTests() { started = false; }

void removeCloudCacheFolders(const QString& localAppData, const QString& companyName) {
    // Without this check an unset variable would turn the paths into "/firestore" and the like, at
    // the root of the drive.
    if (localAppData.isEmpty()) return;
    // With C:\Data and the company Tolvano the folders are C:/Data/firestore,
    // C:/Data/firebase-heartbeat and C:/Data/Tolvano/pelmaro/firestore.
    const QString base = QDir::fromNativeSeparators(localAppData);
    const QStringList folders = {base + QStringLiteral("/firestore"), base + QStringLiteral("/firebase-heartbeat"),
                                 base + QLatin1Char('/') + companyName + QStringLiteral("/pelmaro/firestore")};
    for (const QString& path : folders) {
        QDir folder(path);
        if (!folder.exists()) continue;
        // A folder that cannot be removed is logged, and the loop goes on to the next one.
        if (folder.removeRecursively())
            LogSink::log(QStringLiteral("🧹 [Auto-Fix] Caché corrupta eliminada: ") + path);
        else
            LogSink::log(QStringLiteral("⚠️ No se pudo borrar ") + path +
                         QStringLiteral(" (posiblemente en uso): no se pudo eliminar la carpeta"));
    }
}

QWidget* start(const AppLaunch& launch, AppContext* providers) {
    started = false;
    LocalLogService::init();
    // Installed once even if start runs again: a second installation would return uiMessageHandler
    // as its own predecessor, and it would then call itself without end.
    if (!previousHandler) previousHandler = qInstallMessageHandler(uiMessageHandler);
    if (!terminateHooked) {
        terminateHooked = true;
        previousTerminate = std::set_terminate(onTerminate);
    }
    installApplicationFont();
    QtSpanishTexts::install();
    // Qt's own texts that follow the locale (file types in the file dialogs)
    // speak the shop's language, not the machine's.
    QLocale::setDefault(QLocale(QString::fromLatin1(LocaleFormat::kShopLocale)));
    WheelGuard::install();
    try {
        // Must come before startCloud, while this run's cloud services do not yet hold the folders
        // open.
        removeCloudCacheFolders(qEnvironmentVariable("LOCALAPPDATA"), QStringLiteral("Tolvano"));
        if (!providers) providers = new AppContext;  // lives for the whole run
        AppScope::set(providers);
        // A container that already has a plugin registry, such as one handed in by the caller,
        // keeps it.
        if (!providers->contains(pluginRegistryProvider)) usePluginRegistry(*providers, launch.registry);
        // The coroutine runs at once up to its first suspension; the rest continues from the event
        // loop while start goes on.
        startCloud(providers->read(startupCloudServicesProvider));
        prepareWindow(launch.registry);

        providers->read(generalSettingsProvider);
        providers->read(databaseLifecycleProvider).open();  // an unusable database stops here

        Timers& timers = providers->read(timersProvider);
        SyncManager& sync = providers->read(syncManagerProvider);
        RemoteSupportService& remote = providers->read(remoteSupportServiceProvider);
        // The timers capture references into the container, which therefore has to outlive them.
        timers.singleShot(5s, [&sync] { firstSync(sync); });
        timers.periodic(SyncManager::kTickInterval, [&sync, &remote] {
            sync.processPendingSales();
            remote.restoreWindowsConfigIfIdle();
            SupportChatService::retryPendingCloses();
        });
        // Done once now as well, rather than waiting for the first tick.
        remote.restoreWindowsConfigIfIdle();

        // The check and the root need each other: the root takes the check in its options, and the
        // check gets the root as its dialog context afterwards.
        auto* access = new SessionPermissionCheck(*providers);
        AppRootOptions options;
        options.access = access;
        options.registry = launch.registry;
        auto* root = new AppRoot(std::move(options));
        access->setDialogContext(root);
        // The check has no Qt parent, so it is deleted here. QObject emits destroyed after
        // AppRoot's own destructor has run, so the check is still there while the root is taken
        // down.
        QObject::connect(root, &QObject::destroyed, [access] { delete access; });
        // A normal end closes the database: its write-ahead log goes back
        // into the file and is removed, instead of lying beside it.
        DatabaseLifecycle& database = providers->read(databaseLifecycleProvider);
        // With root as the connection's context, the close runs only if root still exists when the
        // application quits.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, root, [&database] { database.close(); });
        started = true;

        // The performance log may ask for the route after the root is gone; the guard then makes
        // the answer an empty string.
        QPointer<AppRoot> guard(root);
        auto route = [guard] { return guard ? guard->router().current().location.path : QString(); };
        VersionInfoNotifier& version = providers->read(appVersionInfoProvider);
        auto startPerf = [route, &version] {
            if (version.state().isData())
                PerfLogService::start(route, version.state().value()->fullLabel());
            else
                PerfLogService::start(route);
        };
        if (version.state().isLoading()) {
            // The connection is only known after connect returns, yet the lambda needs it to
            // disconnect itself, hence the shared holder.
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = QObject::connect(&version, &NotifierBase::changed, [once, startPerf] {
                // Disconnecting first makes the log start once, at the first change; if that
                // change brought no version, it starts without the label.
                QObject::disconnect(*once);
                startPerf();
            });
        } else {
            startPerf();
        }
        return root;
    } catch (const std::exception& error) {
        return handleCrash(crashText(error), QStringLiteral("(arranque de la aplicación)"));
    }
}

}  // namespace AppStartup
