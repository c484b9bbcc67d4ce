#include "core/app_terminator.h"

#include <cstdio>
#include <cstdlib>

void AppTerminator::terminate(int exitCode) {
    // What was written is committed (WAL, synchronous=FULL); only the
    // buffered standard streams would be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

const Provider<AppTerminator> appTerminatorProvider{"appTerminatorProvider",
                                                    [](AppContext&) { return std::make_shared<AppTerminator>(); }};
