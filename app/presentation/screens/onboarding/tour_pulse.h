#pragma once
// The guided layer's pulse: runs from 0 to 1 in 900 ms and back, repeating,
// stepped by the injected timers. The glow breathes with it and the pointer
// bobs with it.

#include "core/timers.h"

#include <QObject>
#include <chrono>

class TourPulse : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kHalf{900};
    static constexpr std::chrono::milliseconds kFrame{16};

    explicit TourPulse(Timers& timers, QObject* parent = nullptr);
    ~TourPulse() override;

    // Keeps its place in the cycle across a pause.
    void start();
    void pause();
    bool isRunning() const { return _frames.isActive(); }
    double value() const;

signals:
    void changed(double value);

private:
    Timers& _timers;
    std::chrono::milliseconds _phase{0};  // within one cycle of 1800 ms
    TimerHandle _frames;
};
