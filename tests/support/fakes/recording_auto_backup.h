/*
 * Notes each question and each run together with its trigger, then answers from the flags; a run
 * does not look at `due`, so the two answers are set independently.
 */
#pragma once
// The automatic backup as a list of calls; due, not due, or failing as told.

#include "infrastructure/services/backup/auto_backup_service.h"

#include <QStringList>
#include <stdexcept>

class RecordingAutoBackup final : public AutoBackupService {
public:
    QCoro::Task<bool> isDue(AutoBackupTrigger trigger) override {
        calls << QStringLiteral("isDue %1").arg(name(trigger));
        // Thrown inside a coroutine, so the caller meets it on awaiting the task; the call is
        // already noted by then.
        if (failAsking) throw std::runtime_error("la carpeta de respaldo no responde");
        co_return due;
    }
    QCoro::Task<bool> runIfDue(AutoBackupTrigger trigger) override {
        calls << QStringLiteral("run %1").arg(name(trigger));
        co_return writes;
    }

    static QString name(AutoBackupTrigger trigger) {
        // Any trigger other than onClosure is written as "onExit".
        return trigger == AutoBackupTrigger::onClosure ? QStringLiteral("onClosure") : QStringLiteral("onExit");
    }

    QStringList calls;
    bool due = false;
    bool failAsking = false;
    bool writes = true;
};
