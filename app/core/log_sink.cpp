#include "core/log_sink.h"

#include <QDebug>

namespace {
LogFunction& target() {
    static LogFunction function;
    return function;
}

void toConsole(LogLevel level, const QString& message, const QString& error) {
    const QString line = error.isEmpty() ? message : message + QStringLiteral(" ERROR: ") + error;
    if (level == LogLevel::Warning)
        qWarning().noquote() << line;
    else
        qDebug().noquote() << line;
}
}  // namespace

namespace LogSink {

void setTarget(LogFunction function) { target() = std::move(function); }

void write(LogLevel level, const QString& message, const QString& error) {
    if (level == LogLevel::Logged && target()) {
        target()(message, error);
        return;
    }
    toConsole(level, message, error);
}

LogFunction current() {
    return [](const QString& message, const QString& error) { log(message, error); };
}

}  // namespace LogSink
