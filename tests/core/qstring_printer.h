#pragma once
// Readable QString values in failure messages (for tests without the
// database fixture, which has its own).

#include <QString>
#include <ostream>

static inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
