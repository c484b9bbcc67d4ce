#pragma once
// Lines of the host's own start-up (why a start hands over or goes on) in
// the application's local log, in its entry form, and on standard error.

#include <QString>

namespace StartLog {
// Appends only when the documents folder exists; never fails.
void line(const QString& message);
}  // namespace StartLog
