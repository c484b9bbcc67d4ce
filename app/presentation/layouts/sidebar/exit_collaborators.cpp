/*
 * Supplies the two steps of leaving the program that can be replaced: the on-exit backup and the
 * call that ends the event loop.
 */
#include "presentation/layouts/sidebar/exit_collaborators.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/widgets/common/auto_backup_progress_dialog.h"

#include <QCoreApplication>
#include <exception>

QCoro::Task<bool> AutoBackupExitCollaborators::isExitBackupDue() {
    // The try covers both the call and the wait, so a std::exception from either ends in the
    // answer false.
    try {
        QCoro::Task<bool> asking = _backup.isDue(AutoBackupTrigger::onExit);
        co_return co_await std::move(asking);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [AutoBackup] No se pudo leer la configuración del respaldo al salir"),
                     exceptionMessage(error));
    }
    co_return false;
}

QCoro::Task<void> AutoBackupExitCollaborators::runExitBackup(QWidget* context) {
    AutoBackupService* backup = &_backup;
    // The backup is wrapped in a lambda, so nothing starts here; the dialog gets it as work to
    // run. It captures the service pointer by value and does not depend on this object.
    const BackupTask task = [backup] { return runAutoBackupOrThrow(*backup, AutoBackupTrigger::onExit); };
    const std::optional<QString> intro = kIntroMessage;
    QCoro::Task<void> showing = showAutoBackupProgressDialog(context, task, intro, &_timers);
    co_await std::move(showing);
}

const Provider<ExitCollaborators> exitCollaboratorsProvider{
    "exitCollaboratorsProvider", [](AppContext& c) {
        // The collaborator keeps references to both services, so they must live as long as it
        // does.
        return std::make_shared<AutoBackupExitCollaborators>(c.read(autoBackupServiceProvider), c.read(timersProvider));
    }};

const Provider<std::function<void(int)>> processExitProvider{
    "processExitProvider", [](AppContext&) {
        // QCoreApplication::exit only tells the event loop to stop. The call returns, and code
        // after it still runs.
        return std::make_shared<std::function<void(int)>>([](int code) { QCoreApplication::exit(code); });
    }};
