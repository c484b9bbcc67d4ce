// The program's log file, "pos_error_log.txt": trimmed at start, shown in
// the hidden viewer. Any bytes may be found there.

#include "core/clock.h"
#include "fuzz_support.h"
#include "infrastructure/services/local_log_service.h"

namespace {
const ManualClock& fixedClock() {
    static const ManualClock fixed(QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
    return fixed;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useTemporaryHome();
    LocalLogService::init(fixedClock());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    fuzz::writeFile(LocalLogService::filePath(), input);
    LocalLogService::init(fixedClock());
    (void)LocalLogService::readLogs();
    (void)LocalLogService::sanitize(QString::fromUtf8(input));
    return 0;
}
