#include "presentation/perf/window_frame_timing_source.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

WindowFrameTimingSource::WindowFrameTimingSource() { _clock.start(); }

void WindowFrameTimingSource::setListener(Listener listener) {
    const bool first = !_listener;
    _listener = std::move(listener);
    if (first && _listener && QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

bool WindowFrameTimingSource::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::UpdateRequest || _inUpdate || !_listener) return false;
    // Widgets get their update on the top-level widget, other windows on the window.
    const bool window =
        watched->isWindowType() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow());
    if (!window) return false;
    // The window handles its update here, between the two readings of the clock.
    _inUpdate = true;
    const qint64 start = _clock.nsecsElapsed() / 1000;
    watched->event(event);
    const qint64 finish = _clock.nsecsElapsed() / 1000;
    _inUpdate = false;
    _listener({FrameTiming{start, start, finish, finish, finish}});
    return true;
}
