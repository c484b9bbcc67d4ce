/*
 * Counts elapsed time in 16 ms steps and maps it through the curve. tick() ends through finish(),
 * so a natural end and a jump emit the same changed() and finished() pair.
 */
#include "presentation/screens/onboarding/tour_tween.h"

#include <algorithm>

// _elapsed starts at the full duration so that a tween not yet started reads as ended.
TourTween::TourTween(Timers& timers, std::chrono::milliseconds duration, QEasingCurve curve, QObject* parent)
    : QObject(parent), _timers(timers), _duration(duration), _curve(std::move(curve)), _elapsed(duration) {}

TourTween::~TourTween() { _frames.cancel(); }

void TourTween::start() {
    _frames.cancel();
    _elapsed = std::chrono::milliseconds(0);
    emit changed(value());
    _frames = _timers.periodic(kFrame, [this] { tick(); });
}

void TourTween::finish() {
    if (!isRunning()) return;
    // Cancelled before the signals, so a slot already sees the tween as stopped.
    _frames.cancel();
    _elapsed = _duration;
    emit changed(value());
    emit finished();
}

double TourTween::value() const {
    if (_duration.count() <= 0) return 1.0;
    const double progress = std::clamp(double(_elapsed.count()) / double(_duration.count()), 0.0, 1.0);
    return _curve.valueForProgress(progress);
}

void TourTween::tick() {
    // A 40 ms tween ends on its third tick, at 48, and finish() sets it back to 40.
    _elapsed += kFrame;
    if (_elapsed >= _duration) {
        finish();
        return;
    }
    emit changed(value());
}

#include "moc_tour_tween.cpp"
