/*
 * Declares the process service: awaited runs take their arguments by value, so the coroutine keeps
 * its own copies while suspended.
 */
#pragma once
// Processes over QProcess.

#include "platform/processes.h"

class QProcessProcesses final : public platform::Processes {
public:
    QCoro::Task<platform::ProcessRun> run(QString program, QStringList arguments,
                                          std::chrono::milliseconds timeout) override;
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
};
