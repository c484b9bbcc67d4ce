/*
 * Wraps a QVariantAnimation that goes from 0 to 1 and is played forward or backward. The value has
 * two sources: while `_instant` is set it is the end named by `_towardOne`, otherwise it is the
 * animation's current value. runToward switches to the animation, jumpTo back to the fixed end,
 * and listeners follow both through `changed`.
 */
#include "presentation/utils/tween.h"

#include "presentation/utils/animation_speed.h"

#include <QVariantAnimation>

// A start of 1 or more stands at 1, anything lower at 0, until the first run.
Tween::Tween(int durationMs, QObject* parent, double start)
    : QObject(parent), _durationMs(durationMs), _towardOne(start >= 1), _animation(new QVariantAnimation(this)) {
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(durationMs);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // While the tween stands at a fixed end, the animation's own value is not the tween's and
        // is kept from listeners.
        if (!_instant) emit changed(v.toDouble());
    });
    connect(_animation, &QVariantAnimation::finished, this, &Tween::finished);
}

double Tween::value() const {
    if (_instant) return _towardOne ? 1 : 0;
    return _animation->currentValue().toDouble();
}

// A paused animation counts as running here, while runToward looks for the Running state alone.
bool Tween::isRunning() const { return _animation->state() != QAbstractAnimation::Stopped; }

void Tween::jumpTo(bool one) {
    // Stopping by hand emits no `finished` from the animation, so a plain jump reports `changed`
    // alone.
    _animation->stop();
    _instant = true;
    _towardOne = one;
    emit changed(value());
}

void Tween::runToward(bool one) {
    const int duration = AnimationSpeed::scaled(_durationMs);
    if (duration == 0) {
        jumpTo(one);
        // No animation ran to its end here, so the signal is sent by hand for callers that wait
        // for it.
        emit finished();
        return;
    }
    const bool running = _animation->state() == QAbstractAnimation::Running;
    // Already at the wanted end: neither `changed` nor `finished` is emitted.
    if (!running && value() == (one ? 1 : 0)) {
        _towardOne = one;
        return;
    }
    // Read before `_towardOne` and `_instant` change, since value() depends on both.
    const double from = value();
    _towardOne = one;
    _animation->setDirection(one ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    // A running animation keeps its current time when its direction turns, and also the duration
    // it started with.
    if (running) return;
    _instant = false;
    _animation->setDuration(duration);
    // From where it stands, not from the far end.
    _animation->start();
    // Must follow start(), which rewinds a stopped animation. From 1 toward 0 over 200 ms the time
    // is set to 200 and runs down; from 0.25 it would be 50.
    _animation->setCurrentTime(int(from * duration));
}

void Tween::pauseAt(int milliseconds) {
    _animation->pause();
    _animation->setCurrentTime(milliseconds);
}

#include "moc_tween.cpp"
