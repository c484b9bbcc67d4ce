#pragma once
// What leaving the program waits for: the on-exit backup when it is due and
// the cash uploads still in flight (at most 8 s).

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>

class QWidget;

class ExitCollaborators {
public:
    virtual ~ExitCollaborators() = default;
    virtual QCoro::Task<bool> isExitBackupDue() = 0;
    // Shows the backup progress and returns when it has closed; never fails.
    virtual QCoro::Task<void> runExitBackup(QWidget* context) = 0;
    virtual QCoro::Task<void> flushPendingUploads() = 0;
};

// Until the backup and cloud subsystems exist: no backup is due and nothing
// is in flight.
class ExitCollaboratorsStandIn final : public ExitCollaborators {
public:
    QCoro::Task<bool> isExitBackupDue() override { co_return false; }
    QCoro::Task<void> runExitBackup(QWidget*) override { co_return; }
    QCoro::Task<void> flushPendingUploads() override { co_return; }
};

extern const Provider<ExitCollaborators> exitCollaboratorsProvider;
// Ends the process; replaced in tests.
extern const Provider<std::function<void(int)>> processExitProvider;
