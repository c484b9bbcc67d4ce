/*
 * Runs export and restore through the page's own repository and passes their errors on after
 * writing them to the console. The published state is only the export flag; a restore does not
 * touch it. The session comes from a function, so the right to restore is judged when the work is
 * asked for.
 */
#include "presentation/providers/backup/backup_provider.h"

#include "core/app_error.h"
#include "core/console_output.h"
#include "infrastructure/domain/repositories/backup/backup_repository_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/platform/file_dialogs_provider.h"

#include <stdexcept>

BackupProvider::BackupProvider(std::unique_ptr<BackupRepository> repository, Session session)
    : StateNotifier(false), _repository(std::move(repository)), _session(std::move(session)) {}

std::unique_ptr<BackupProvider> BackupProvider::create(AppContext& providers, QWidget* context) {
    std::unique_ptr<BackupRepository> repository = newBackupRepository(providers);
    repository->useFileDialogs(&providers.read(fileDialogsProvider), context);
    // The function reads the notifier's state at each call, so a session that ended after the page
    // opened no longer counts. The notifier must outlive the provider, which holds a plain pointer
    // to it.
    AuthNotifier* auth = &providers.read(authProvider);
    return std::make_unique<BackupProvider>(std::move(repository), [auth] { return auth->state(); });
}

QCoro::Task<bool> BackupProvider::createBackup() {
    setExporting(true);
    bool saved = false;
    try {
        QCoro::Task<bool> exporting = _repository->exportDatabase();
        saved = co_await std::move(exporting);
    } catch (const std::exception& error) {
        // Lowered before the rethrow, or the page would go on showing a running export.
        setExporting(false);
        consoleLine(QStringLiteral("Error en provider (Export): ") + exceptionMessage(error));
        throw;
    }
    setExporting(false);
    co_return saved;
}

QCoro::Task<std::optional<QString>> BackupProvider::pickFileForRestore() {
    QCoro::Task<std::optional<QString>> picking = _repository->pickBackupFile();
    co_return co_await std::move(picking);
}

QCoro::Task<void> BackupProvider::performRestore(QString file,
                                                 std::shared_ptr<backup_restore::RestoreProgress> progress) {
    try {
        // Checked inside the try, so a refusal is logged and thrown like a failed restore, and
        // before restoreFromImport() is called.
        if (!mayRestoreBackup(_session())) throw std::runtime_error(kRestoreRefused.toStdString());
        QCoro::Task<void> restoring = _repository->restoreFromImport(file, std::move(progress));
        co_await std::move(restoring);
    } catch (const std::exception& error) {
        consoleLine(QStringLiteral("Error en provider (Restore): ") + exceptionMessage(error));
        throw;
    }
}

bool mayRestoreBackup(const AuthState& session) {
    if (!session.user) return false;
    // The support deadline needs its own test, because that session can run as an account other
    // than "admin".
    return isAdminAccount(*session.user) || session.adminSessionUntil.has_value() ||
           session.supportSessionUntil.has_value();
}

// Provides a function rather than a BackupProvider, so each call makes a new one with its own
// repository.
const Provider<BackupProviderFactory> backupProviderFactoryProvider{
    "backupProviderFactoryProvider", [](AppContext&) {
        return std::make_shared<BackupProviderFactory>(
            [](AppContext& providers, QWidget* context) { return BackupProvider::create(providers, context); });
    }};
