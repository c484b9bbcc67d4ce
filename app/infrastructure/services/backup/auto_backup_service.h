#pragma once
// The automatic backup of the whole database into the chosen folder, on
// closing the register and on leaving the program. The settings row is read
// afresh at each moment.

#include "core/log_sink.h"

#include <qcoro/qcorotask.h>
#include <QString>

class AppDatabase;
class Clock;
class DatabaseWorker;

enum class AutoBackupTrigger { onClosure, onExit };

// "onClosure" or "onExit", as the log names the moment.
QString autoBackupTriggerName(AutoBackupTrigger trigger);

class AutoBackupService {
public:
    virtual ~AutoBackupService() = default;
    // Enabled, enabled for the trigger, and a folder that is not blank. A
    // failed read of the settings is thrown.
    virtual QCoro::Task<bool> isDue(AutoBackupTrigger trigger) = 0;
    // Writes the backup when due and records the run. Never throws: a
    // failure is logged. True only when a file was written.
    virtual QCoro::Task<bool> runIfDue(AutoBackupTrigger trigger) = 0;
};

// runIfDue for a progress dialog, which shows its failure face only when the
// operation throws: throws when no file was written.
QCoro::Task<void> runAutoBackupOrThrow(AutoBackupService& service, AutoBackupTrigger trigger);

// The backup of this machine's database, through the worker connection.
class FolderAutoBackupService final : public AutoBackupService {
public:
    FolderAutoBackupService(AppDatabase& database, DatabaseWorker& worker, const Clock& clock,
                            LogFunction log = LogSink::current());

    QCoro::Task<bool> isDue(AutoBackupTrigger trigger) override;
    QCoro::Task<bool> runIfDue(AutoBackupTrigger trigger) override;

private:
    AppDatabase& _database;
    DatabaseWorker& _worker;
    const Clock& _clock;
    LogFunction _log;
};
