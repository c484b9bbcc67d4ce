#pragma once
// `co_await nextTurn(context);` lets the work already waiting on the event
// loop run first, then goes on; with no context left, it goes on at once.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <coroutine>

struct NextTurnAwaiter {
    QPointer<QObject> context;

    bool await_ready() const noexcept { return !context; }
    void await_suspend(std::coroutine_handle<> handle) {
        QMetaObject::invokeMethod(
            context, [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

inline NextTurnAwaiter nextTurn(QObject* context) { return NextTurnAwaiter{context}; }
