#pragma once
// The backup page's own state: the repository the export and restore cards
// work with, and whether an export is running. Lives as long as the page.

#include "core/providers/app_context.h"
#include "core/state/state_notifier.h"
#include "infrastructure/domain/repositories/backup/backup_repository.h"
#include "presentation/providers/auth/auth_state.h"

#include <qcoro/qcorotask.h>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

class BackupProvider final : public StateNotifier<bool> {
public:
    // The session in force when a restore is asked for.
    using Session = std::function<AuthState()>;

    inline static const QString kRestoreRefused = QStringLiteral("Acceso denegado: No tienes permiso.");

    BackupProvider(std::unique_ptr<BackupRepository> repository, Session session);
    // A new repository over the run's database, worker, clock and file
    // dialogs (modal to `context`), under the run's session.
    static std::unique_ptr<BackupProvider> create(AppContext& providers, QWidget* context = nullptr);

    BackupRepository& repository() const { return *_repository; }
    bool isExporting() const { return state(); }

    // The export with the busy flag raised; its result or its error.
    QCoro::Task<bool> createBackup();
    QCoro::Task<std::optional<QString>> pickFileForRestore();
    // Refused before the file is read unless the session may restore;
    // `progress` follows the work.
    QCoro::Task<void> performRestore(QString file, std::shared_ptr<backup_restore::RestoreProgress> progress = {});

private:
    void setExporting(bool exporting) {
        if (exporting != state()) publish(exporting);
    }

    std::unique_ptr<BackupRepository> _repository;
    Session _session;
};

// Replacing every table is for the "admin" account, or for a temporary
// administrator or support session (which hold every key).
bool mayRestoreBackup(const AuthState& session);

// How the backup page makes its provider; tests put in one of their own.
using BackupProviderFactory = std::function<std::unique_ptr<BackupProvider>(AppContext&, QWidget* context)>;
extern const Provider<BackupProviderFactory> backupProviderFactoryProvider;
