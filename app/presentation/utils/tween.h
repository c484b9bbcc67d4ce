#pragma once
// A value between 0 and 1 that runs toward one end over its duration, at the
// animation speed factor; asked to turn mid-way it goes back from where it
// stands. At factor 0 it is at its end at once.

#include <QEasingCurve>
#include <QObject>

class QVariantAnimation;

class Tween final : public QObject {
    Q_OBJECT
public:
    // `durationMs` before the speed factor.
    Tween(int durationMs, QObject* parent, double start = 0);

    double value() const;
    bool isRunning() const;
    bool towardOne() const { return _towardOne; }
    void runToward(bool one);
    // Jumps to an end without running.
    void jumpTo(bool one);
    // For tests: the running animation, stopped at `milliseconds`.
    void pauseAt(int milliseconds);
    QVariantAnimation* animation() const { return _animation; }

signals:
    void changed(double value);
    void finished();

private:
    int _durationMs;
    bool _towardOne;
    bool _instant = true;  // at an end without the animation
    QVariantAnimation* _animation;
};
