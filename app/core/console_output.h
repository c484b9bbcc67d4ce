#pragma once
// Diagnostic lines on standard output, not the log file: the database's
// creation and upgrade, and the sales state's traces.

#include <QString>

void consoleLine(const QString& line);
