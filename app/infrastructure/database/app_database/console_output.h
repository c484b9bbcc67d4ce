#pragma once
// Diagnostic lines of the creation and upgrade of the database: standard
// output, not the log file.

#include "core/console_output.h"
