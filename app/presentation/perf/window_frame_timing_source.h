#pragma once
// Frame timings of the application's windows. A widget window paints its
// widgets and puts the result on screen in one update, so the whole update
// counts as build time and the raster time is zero.

#include "infrastructure/services/perf/frame_timing.h"

#include <QElapsedTimer>
#include <QObject>

class WindowFrameTimingSource final : public QObject, public FrameTimingSource {
public:
    WindowFrameTimingSource();
    void setListener(Listener listener) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Listener _listener;
    QElapsedTimer _clock;
    bool _inUpdate = false;
};
