#pragma once
// The one door to the program's diagnostics, by level. Debug and warning lines
// are console diagnostics: they go to the debug console only, never to the log
// file. Logged entries (`log`) go to the application's log, which the start-up
// points the sink at; until then they go to the debug console too, so that
// nothing is lost in tools and tests.

#include <QString>
#include <functional>

using LogFunction = std::function<void(const QString& message, const QString& error)>;

enum class LogLevel { Debug, Warning, Logged };

namespace LogSink {
// Replaces where logged entries go; an empty function restores the debug console.
void setTarget(LogFunction target);
void write(LogLevel level, const QString& message, const QString& error = {});

inline void debug(const QString& line) { write(LogLevel::Debug, line); }
inline void warning(const QString& line) { write(LogLevel::Warning, line); }
inline void log(const QString& message, const QString& error = {}) { write(LogLevel::Logged, message, error); }

// A function that logs through the sink as it is at call time.
LogFunction current();
}  // namespace LogSink
