#include "core/log_sink.h"

#include <QDebug>

namespace {
LogFunction& target() {
    static LogFunction function;
    return function;
}
}  // namespace

namespace LogSink {

void setTarget(LogFunction function) { target() = std::move(function); }

void log(const QString& message, const QString& error) {
    if (target()) {
        target()(message, error);
        return;
    }
    if (error.isEmpty())
        qDebug().noquote() << message;
    else
        qDebug().noquote() << message << "ERROR:" << error;
}

LogFunction current() {
    return [](const QString& message, const QString& error) { log(message, error); };
}

}  // namespace LogSink
