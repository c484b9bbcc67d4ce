#pragma once
// Ends the process at once with an exit code: nothing else that leaving the
// program normally runs (the backup on exit, the last cloud uploads) runs
// first, and the program does not start again. Replaced in tests.

#include "core/providers/app_context.h"

class AppTerminator {
public:
    virtual ~AppTerminator() = default;
    // Does not return in the real program.
    virtual void terminate(int exitCode);
};

extern const Provider<AppTerminator> appTerminatorProvider;
