#include "core/attempt_throttle.h"

#include <algorithm>

std::chrono::seconds AttemptThrottle::waitLeft(const QDateTime& now) const {
    if (!_nextTry.isValid() || now >= _nextTry) return std::chrono::seconds(0);
    // Rounded up: "1 s" is shown until the try is really open.
    return std::chrono::seconds((now.msecsTo(_nextTry) + 999) / 1000);
}

void AttemptThrottle::failed(const QDateTime& now) {
    ++_failures;
    const int over = _failures - _rule.freeTries;
    if (over < 0) return;
    // Doubling stops at the ceiling long before the shift could overflow.
    const qint64 wait =
        std::min<qint64>(qint64(_rule.firstWait.count()) << std::min(over, 20), qint64(_rule.longestWait.count()));
    _nextTry = now.addSecs(wait);
}

void AttemptThrottle::succeeded() {
    _failures = 0;
    _nextTry = QDateTime();
}
