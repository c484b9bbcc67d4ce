#pragma once
// The automatic backup of the whole database into the chosen folder, on
// closing the register and on leaving the program.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>

enum class AutoBackupTrigger { onClosure, onExit };

class AutoBackupService {
public:
    virtual ~AutoBackupService() = default;
    // Enabled, enabled for the trigger, and a folder is chosen.
    virtual QCoro::Task<bool> isDue(AutoBackupTrigger trigger) = 0;
    // Writes the backup when due and records the run; never fails.
    virtual QCoro::Task<void> runIfDue(AutoBackupTrigger trigger) = 0;
};

// Until the backup subsystem exists: no backup is ever due.
class AutoBackupServiceStandIn final : public AutoBackupService {
public:
    QCoro::Task<bool> isDue(AutoBackupTrigger) override { co_return false; }
    QCoro::Task<void> runIfDue(AutoBackupTrigger) override { co_return; }
};

extern const Provider<AutoBackupService> autoBackupServiceProvider;
