#pragma once
// One coroutine at a time through a section that awaits, on the UI thread.
// Waiters get their turn in arrival order, each on a later turn of the event
// loop, never inside the code that let go.
//
//   const AsyncMutex::Guard held = co_await mutex.lock();

#include <QCoreApplication>
#include <QTimer>
#include <coroutine>
#include <deque>
#include <utility>

class AsyncMutex {
public:
    class Guard {
    public:
        explicit Guard(AsyncMutex* mutex) : _mutex(mutex) {}
        Guard(Guard&& other) noexcept : _mutex(std::exchange(other._mutex, nullptr)) {}
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        Guard& operator=(Guard&&) = delete;
        ~Guard() {
            if (_mutex) _mutex->unlock();
        }

    private:
        AsyncMutex* _mutex;
    };

    struct LockAwaiter {
        AsyncMutex* mutex;
        bool await_ready() const noexcept {
            if (mutex->_locked) return false;
            mutex->_locked = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> handle) { mutex->_waiters.push_back(handle); }
        Guard await_resume() const noexcept { return Guard(mutex); }
    };

    LockAwaiter lock() { return LockAwaiter{this}; }
    bool isLocked() const { return _locked; }

private:
    void unlock() {
        if (_waiters.empty()) {
            _locked = false;
            return;
        }
        // The lock passes straight to the next waiter.
        const std::coroutine_handle<> next = _waiters.front();
        _waiters.pop_front();
        QTimer::singleShot(0, QCoreApplication::instance(), [next] { next.resume(); });
    }

    bool _locked = false;
    std::deque<std::coroutine_handle<>> _waiters;
};
