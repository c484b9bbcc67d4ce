#pragma once
// The ring around the spotlight's hole: a white ring hugging the hole and a
// violet one that breathes outwards and fades with the pulse. Draws only;
// clicks pass through it. Under a spotlight it also dims the hole's four
// corners outside its rounding: the barrier's cut is the plain rectangle,
// so that every press inside it reaches the control.

#include <QRectF>
#include <QWidget>
#include <optional>

class TourGlow : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 14;
    // Room around the hole for the widest violet ring and its antialiasing.
    static constexpr double kMargin = 12;

    explicit TourGlow(QWidget* parent = nullptr);

    // `hole` in window coordinates; none hides the ring. Repaints only when
    // the hole or the pulse value changed.
    void setHole(const std::optional<QRectF>& hole);
    void setPulse(double t);
    // The spotlight's colour for the hole's corners; transparent without one.
    void setCornerColor(const QColor& color);
    std::optional<QRectF> hole() const { return _hole; }
    double pulse() const { return _t; }
    int paintCount() const { return _paints; }

    // The violet ring for pulse value `t`: how far out of the hole, and its
    // opacity.
    static double violetGrowth(double t) { return 4 * t + 2; }
    static double violetOpacity(double t) { return (1 - t) * 0.35; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void place();

    std::optional<QRectF> _hole;
    double _t = 0;
    QColor _corners = Qt::transparent;
    int _paints = 0;
};
