/*
 * Steps a phase around an 1800 ms cycle, emits changed() on every frame, and folds the phase into
 * a value that rises and falls.
 */
#include "presentation/screens/onboarding/tour_pulse.h"

TourPulse::TourPulse(Timers& timers, QObject* parent) : QObject(parent), _timers(timers) {}

TourPulse::~TourPulse() { _frames.cancel(); }

void TourPulse::start() {
    if (isRunning()) return;
    _frames = _timers.periodic(kFrame, [this] {
        _phase = (_phase + kFrame) % (2 * kHalf);
        emit changed(value());
    });
}

void TourPulse::pause() { _frames.cancel(); }

double TourPulse::value() const {
    // Phase 1440 is on the way down: (1800 − 1440) / 900 = 0.4.
    const double half = double(kHalf.count());
    const double phase = double(_phase.count());
    return phase <= half ? phase / half : (2 * half - phase) / half;
}

#include "moc_tour_pulse.cpp"
