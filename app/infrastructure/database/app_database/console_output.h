#pragma once
// Diagnostic lines of the creation and upgrade of the database: standard
// output, not the log file.

#include <QString>

void consoleLine(const QString& line);
