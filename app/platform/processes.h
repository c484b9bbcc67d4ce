#pragma once
// Starting other programs. Always from a program and an argument list, never
// a command line, so no outside text can become a command.

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

namespace platform {

struct ProcessRun {
    bool started = false;   // false: the program could not be started
    bool timedOut = false;  // ended by us after the time-out
    int exitCode = -1;
    QByteArray output;  // standard output
};

class Processes {
public:
    static constexpr const char* kInterfaceName = "processes";
    virtual ~Processes() = default;
    // Runs the program to its end, or ends it after `timeout`.
    virtual QCoro::Task<ProcessRun> run(QString program, QStringList arguments, std::chrono::milliseconds timeout) = 0;
    // Starts the program on its own in `workingFolder`; true when it started.
    virtual bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
};

}  // namespace platform
