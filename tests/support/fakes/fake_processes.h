/*
 * Notes each requested start and answers at once with the result the test set, without launching a
 * program.
 */
#pragma once
// Processes that only record what would have been started.

#include "platform/processes.h"

#include <vector>

class FakeProcesses final : public platform::Processes {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QCoro::Task<platform::ProcessRun> run(QString program, QStringList arguments, std::chrono::milliseconds) override {
        // The time-out is ignored, and the folder stays empty because this call is given none.
        starts.push_back({program, arguments, {}});
        co_return nextRun;
    }
    bool startDetached(const QString& program, const QStringList& arguments, const QString& folder) override {
        starts.push_back({program, arguments, folder});
        return startSucceeds;
    }

    std::vector<Start> starts;
    // Handed back by each run() until the test replaces it.
    platform::ProcessRun nextRun{true, false, 0, {}};
    bool startSucceeds = true;
};
