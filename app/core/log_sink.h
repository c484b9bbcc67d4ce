#pragma once
// The one door to the diagnostic log for code below the services layer. The
// start-up points it at the application's log; until then entries go to the
// debug console, so that nothing is lost in tools and tests.

#include <QString>
#include <functional>

using LogFunction = std::function<void(const QString& message, const QString& error)>;

namespace LogSink {
// Replaces where entries go; an empty function restores the debug console.
void setTarget(LogFunction target);
void log(const QString& message, const QString& error = {});
// A function that logs through the sink as it is at call time.
LogFunction current();
}  // namespace LogSink
