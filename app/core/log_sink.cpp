/*
 * Sends log entries to a replaceable target function or to Qt's debug output. Debug and warning
 * lines go straight to the console, while logged ones go to the target and fall back to the
 * console when there is none.
 */
#include "core/log_sink.h"

#include "core/app_error.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

namespace {
// Worker threads log too, while the start-up or the login dialog may point
// the sink again.
QMutex& targetLock() {
    // Made on first use, so code that logs during static initialisation finds it ready.
    static QMutex mutex;
    return mutex;
}

LogTarget& target() {
    static LogTarget function;
    return function;
}

void toConsole(LogLevel level, const LogEntry& entry) {
    QString line = entry.error ? entry.message + QStringLiteral(" ERROR: ") + *entry.error : entry.message;
    if (entry.stackTrace) line += QStringLiteral("\nSTACKTRACE:\n") + *entry.stackTrace;
    if (level == LogLevel::Warning)
        qWarning().noquote() << line;
    else
        qDebug().noquote() << line;
}
}  // namespace

namespace LogSink {

LogTarget setTarget(LogTarget function) {
    QMutexLocker lock(&targetLock());
    // The swap leaves the former target in the parameter, which is then handed back.
    std::swap(target(), function);
    return function;
}

void write(LogLevel level, const LogEntry& entry) {
    if (level == LogLevel::Logged) {
        LogTarget to;
        {
            // Only the copy is made under the lock: a target that itself logs or calls setTarget
            // would otherwise deadlock, as the mutex is not recursive.
            QMutexLocker lock(&targetLock());
            to = target();
        }
        if (to) {
            to(entry);
            return;
        }
    }
    toConsole(level, entry);
}

void log(const QString& message, const std::exception& error) { log(message, exceptionMessage(error)); }

LogFunction current() {
    return [](const QString& message, const QString& error) {
        log(message, error.isEmpty() ? std::nullopt : std::optional<QString>(error));
    };
}

}  // namespace LogSink
