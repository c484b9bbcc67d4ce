#pragma once
// One dot per tour step, in order: the current one 16 w wide, the others
// 10 w, all 10 w high and pill-shaped; white up to the current step, white
// at 38 % after it. A change of step animates over 250 ms.

#include "core/timers.h"

#include <QRectF>
#include <QWidget>
#include <vector>

class TourTween;

class TourProgressDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDots = 7;

    explicit TourProgressDots(Timers& timers, QWidget* parent = nullptr);

    void setCurrent(int index);
    int current() const { return _current; }

    struct Dot {
        QRectF rect;
        double opacity = {};
    };
    // The dots as drawn now, in the widget's coordinates.
    std::vector<Dot> dots() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TourTween* _move;
    int _previous = 0;
    int _current = 0;
};
