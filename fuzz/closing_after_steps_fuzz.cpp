// The record of what an interrupted closing still owes,
// "closing_after_steps.json".

#include "fuzz_support.h"
#include "presentation/screens/register/closing/closing_after_steps.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useTemporaryHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(ClosingAfterStepsFile::filePath(), fuzz::bytes(data, size));
    const std::optional<ClosingAfterSteps> read = ClosingAfterStepsFile::read();
    if (read) {
        // What was read is a record, and writes back as the same record.
        if (read->closureId <= 0) __builtin_trap();
        if (ClosingAfterStepsFile::fromJson(ClosingAfterStepsFile::toJson(*read)) != read) __builtin_trap();
    }
    return 0;
}
