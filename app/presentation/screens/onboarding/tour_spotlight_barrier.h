#pragma once
// The tour's dimming: the widget's whole box in `color` except a rounded
// hole around the control being pointed at. A press inside the hole's
// rectangle reaches the control below (the hole is cut out of the widget's
// mask); anywhere else the barrier takes it and nothing below reacts.

#include <QColor>
#include <QRectF>
#include <QRegion>
#include <QWidget>
#include <optional>

class TourSpotlightBarrier : public QWidget {
    Q_OBJECT
public:
    explicit TourSpotlightBarrier(QWidget* parent = nullptr);

    // `hole` in window coordinates; none dims everything. Repaints only when
    // the hole or the colour becomes a different value.
    void setHole(const std::optional<QRectF>& hole);
    void setColor(const QColor& color);
    std::optional<QRectF> hole() const { return _hole; }
    // The hole in the barrier's own coordinates.
    std::optional<QRectF> localHole() const;
    int paintCount() const { return _paints; }
    // What was painted since the last reset. Qt also asks the barrier to
    // paint again where a see-through widget above it changes (the glow's
    // band), without the barrier itself having changed.
    QRegion paintedRegion() const { return _painted; }
    void resetPaintedRegion() { _painted = {}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateMask();

    std::optional<QRectF> _hole;
    QColor _color = QColor(0, 0, 0, 140);  // black at 55 %
    int _paints = 0;
    QRegion _painted;
};
