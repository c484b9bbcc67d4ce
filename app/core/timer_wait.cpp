#include "core/timer_wait.h"

#include <qcoro/qcorosignal.h>
#include <QPointer>

QCoro::Task<void> waitFor(Timers& timers, std::chrono::milliseconds delay) {
    // Lives in the coroutine's frame; a frame destroyed early silences its timer.
    detail::TimerWake wake;
    QPointer<detail::TimerWake> guard(&wake);
    TimerHandle handle = timers.singleShot(delay, [guard] {
        if (guard) emit guard->fired();
    });
    co_await qCoro(&wake, &detail::TimerWake::fired);
}

#include "moc_timer_wait.cpp"
