#pragma once
// A short animation of the tour's faces, stepped by the injected timers so
// that tests move it on with manual time: progress from 0 to 1 over its
// duration, eased by its curve. Idle, it stands at its end value 1.

#include "core/timers.h"

#include <QEasingCurve>
#include <QObject>
#include <chrono>

class TourTween : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFrame{16};

    TourTween(Timers& timers, std::chrono::milliseconds duration, QEasingCurve curve = QEasingCurve::Linear,
              QObject* parent = nullptr);
    ~TourTween() override;

    // From the start again, also while running.
    void start();
    // Jumps to the end.
    void finish();
    bool isRunning() const { return _frames.isActive(); }
    // The eased value; 1 when idle.
    double value() const;

signals:
    void changed(double value);
    void finished();

private:
    void tick();

    Timers& _timers;
    std::chrono::milliseconds _duration;
    QEasingCurve _curve;
    std::chrono::milliseconds _elapsed{0};
    TimerHandle _frames;
};
