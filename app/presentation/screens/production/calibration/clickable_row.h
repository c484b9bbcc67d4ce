#pragma once
// A row clicked as a whole, whatever it holds (labels pass their presses
// on): rounded, with an optional tint and border, drawn a little stronger
// while the pointer is over it, easing in and out over 150 ms.

#include <QAbstractButton>
#include <QColor>
#include <QVariantAnimation>

class ClickableRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit ClickableRow(QWidget* parent = nullptr, int radius = 10);

    // The resting fill and border; the hover adds `hoverColor` over them.
    void setColors(QColor fill, QColor border, QColor hoverColor);
    // Hovering also draws a soft shadow under the row, as if raised.
    void setRaisesOnHover(bool raises) { _raises = raises; }
    double hoverLevel() const { return _hover; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void hoverTo(double level);

    int _radius;
    QColor _fill = Qt::transparent;
    QColor _border = Qt::transparent;
    QColor _hoverColor;
    bool _raises = false;
    double _hover = 0;
    QVariantAnimation _animation;
};
