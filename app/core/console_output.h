#pragma once
// Diagnostic lines on standard output, not the log file: the database's
// creation and upgrade, the sales state's traces, the backup's failures.

#include <QString>
#include <cstdio>

void consoleLine(const QString& line);

// Sends the lines to `stream` instead; a program whose standard output is its
// result (the benchmarks' figures) points them at standard error.
void redirectConsoleLines(std::FILE* stream);
