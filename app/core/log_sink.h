#pragma once
// The one door to the program's diagnostics, by level. Debug and warning lines
// are console diagnostics: they go to the debug console only, never to the log
// file. Logged entries (`log`) go to the application's log, which the start-up
// points the sink at; until then they go to the debug console too, so that
// nothing is lost in tools and tests.

#include <QString>
#include <exception>
#include <functional>
#include <optional>

// A logging dependency handed to a class; an empty error means none.
using LogFunction = std::function<void(const QString& message, const QString& error)>;

enum class LogLevel { Debug, Warning, Logged };

// One entry as the log file takes it: the error and the stack trace only when given.
struct LogEntry {
    QString message;
    std::optional<QString> error;
    std::optional<QString> stackTrace;
};

using LogTarget = std::function<void(const LogEntry& entry)>;

namespace LogSink {
// Replaces where logged entries go and returns what was there; an empty
// function restores the debug console.
LogTarget setTarget(LogTarget target);
void write(LogLevel level, const LogEntry& entry);

inline void debug(const QString& line) { write(LogLevel::Debug, {line, std::nullopt, std::nullopt}); }
inline void warning(const QString& line) { write(LogLevel::Warning, {line, std::nullopt, std::nullopt}); }
inline void log(const QString& message, const std::optional<QString>& error = std::nullopt,
                const std::optional<QString>& stackTrace = std::nullopt) {
    write(LogLevel::Logged, {message, error, stackTrace});
}
void log(const QString& message, const std::exception& error);

// A function that logs through the sink as it is at call time.
LogFunction current();
}  // namespace LogSink
