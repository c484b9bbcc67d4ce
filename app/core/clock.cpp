/*
 * Backs Clock::system() with a stateless reader of local time.
 */
#include "core/clock.h"

namespace {
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
}  // namespace

Clock& Clock::system() {
    // Built on first call, then shared.
    static SystemClock clock;
    return clock;
}
