/*
 * Numbers the running uploads and lets coroutines wait for them. A wait ends when the uploads it
 * copied at its start have finished, or when its timer fires.
 */
#include "infrastructure/services/cloud/cloud_upload_tracker.h"

#include <algorithm>
#include <memory>
#include <vector>

std::function<void()> CloudUploadTracker::track() {
    const quint64 upload = ++_next;
    _running.insert(upload);
    auto finished = std::make_shared<bool>(false);
    // Copies of the callback share the flag, so a second call does nothing. It holds a plain
    // pointer to the tracker, which must outlive it.
    return [this, upload, finished] {
        if (std::exchange(*finished, true)) return;
        _finish(upload);
    };
}

void CloudUploadTracker::_finish(quint64 upload) {
    _running.remove(upload);
    std::vector<Wait*> done;
    for (Wait* wait : _waits)
        if (wait->uploads.remove(upload) && wait->uploads.isEmpty()) done.push_back(wait);
    // Waking resumes the waiter at once, which may end other waits too, so each pointer is looked
    // up again before use.
    for (Wait* wait : done)
        if (std::find(_waits.begin(), _waits.end(), wait) != _waits.end()) _wake(wait);
}

void CloudUploadTracker::_wake(Wait* wait) {
    wait->timer.cancel();
    if (auto handle = std::exchange(wait->handle, {})) handle.resume();
}

void CloudUploadTracker::WaitAwaiter::await_suspend(std::coroutine_handle<> handle) {
    wait->handle = handle;
    CloudUploadTracker* owner = tracker;
    Wait* waiting = wait;
    wait->timer = owner->_timers.singleShot(limit, [owner, waiting] {
        if (std::find(owner->_waits.begin(), owner->_waits.end(), waiting) != owner->_waits.end())
            owner->_wake(waiting);
    });
}

QCoro::Task<void> CloudUploadTracker::waitAll(std::chrono::milliseconds limit) {
    if (_running.isEmpty()) co_return;
    // The wait lives in this coroutine's frame and the list only points to it, so it must leave
    // the list before the frame ends.
    Wait wait;
    wait.uploads = _running;
    _waits.push_back(&wait);
    co_await WaitAwaiter{this, &wait, limit};
    _waits.remove(&wait);
    wait.timer.cancel();
}
