#pragma once
// The guided layer's pointer: an arrow and the hint bubble in a 300 px
// column, below the control (arrow up) or, without room there, above it
// (arrow down), bobbing by up to 10 px with the pulse. Draws only; clicks
// pass through it. It moves by a change of position only.

#include <QRectF>
#include <QWidget>
#include <optional>

class QLabel;
class TourHintBubble;

class TourPointer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kArrowSize = 44;
    static constexpr int kGap = 4;

    explicit TourPointer(QWidget* parent = nullptr);

    void setHint(const QString& hint);
    // `hole` in window coordinates; none hides the pointer.
    void setHole(const std::optional<QRectF>& hole);
    void setPulse(double t);

    QString hint() const;
    bool isBelow() const { return _below; }
    // The column's place in window coordinates.
    QRect windowGeometry() const;

private:
    void setArrow();
    QSize bubbleSize(int columnWidth);
    void place();

    QLabel* _arrow;
    TourHintBubble* _bubble;
    QSize _bubbleSize;
    int _bubbleWidthFor = 0;
    std::optional<QRectF> _hole;
    double _t = 0;
    bool _below = true;
};
