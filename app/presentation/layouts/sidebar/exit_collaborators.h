#pragma once
// What leaving the program runs first: the on-exit backup when it is due.
// The cloud uploads still in flight are waited for by the cloud sync service.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>

class QWidget;

class ExitCollaborators {
public:
    virtual ~ExitCollaborators() = default;
    virtual QCoro::Task<bool> isExitBackupDue() = 0;
    // Shows the backup progress and returns when it has closed; never fails.
    virtual QCoro::Task<void> runExitBackup(QWidget* context) = 0;
};

// Until the backup subsystem exists: no backup is due.
class ExitCollaboratorsStandIn final : public ExitCollaborators {
public:
    QCoro::Task<bool> isExitBackupDue() override { co_return false; }
    QCoro::Task<void> runExitBackup(QWidget*) override { co_return; }
};

extern const Provider<ExitCollaborators> exitCollaboratorsProvider;
// Ends the process; replaced in tests.
extern const Provider<std::function<void(int)>> processExitProvider;
