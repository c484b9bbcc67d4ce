// Linked into every benchmark: its standard output is the figures (JSON for
// compare_years.sh), so the program's diagnostic lines go to standard error.

#include "core/console_output.h"

#include <cstdio>

namespace {
[[maybe_unused]] const bool routed = [] {
    redirectConsoleLines(stderr);
    return true;
}();
}  // namespace
