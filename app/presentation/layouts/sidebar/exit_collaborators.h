#pragma once
// What leaving the program runs first: the on-exit backup when it is due.
// The cloud uploads still in flight are waited for by the cloud sync service.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>

class AutoBackupService;
class QWidget;
class Timers;

class ExitCollaborators {
public:
    virtual ~ExitCollaborators() = default;
    virtual QCoro::Task<bool> isExitBackupDue() = 0;
    // Shows the backup progress and returns when it has closed; never fails.
    virtual QCoro::Task<void> runExitBackup(QWidget* context) = 0;
};

// The automatic backup's on-exit moment, inside its progress dialog.
class AutoBackupExitCollaborators final : public ExitCollaborators {
public:
    inline static const QString kIntroMessage =
        QStringLiteral("Se configuró hacer un respaldo automático antes de cerrar. Iniciando...");

    AutoBackupExitCollaborators(AutoBackupService& backup, Timers& timers) : _backup(backup), _timers(timers) {}
    // A settings row that cannot be read is logged and counts as not due, so
    // the program still ends.
    QCoro::Task<bool> isExitBackupDue() override;
    QCoro::Task<void> runExitBackup(QWidget* context) override;

private:
    AutoBackupService& _backup;
    Timers& _timers;
};

extern const Provider<ExitCollaborators> exitCollaboratorsProvider;
// Ends the process; replaced in tests.
extern const Provider<std::function<void(int)>> processExitProvider;
