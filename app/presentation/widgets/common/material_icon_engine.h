#pragma once
// Paints one SVG of the Material set in one colour, at whatever size is asked.

#include <QByteArray>
#include <QColor>
#include <QIconEngine>
#include <QImage>

class MaterialIconEngine final : public QIconEngine {
public:
    MaterialIconEngine(QString name, QByteArray svg, QColor color);

    // The icon as an image of `pixels` square, tinted; disabled icons are faded.
    QImage render(int pixels, QIcon::Mode mode = QIcon::Normal) const;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    QString iconName() override;

private:
    QString _name;
    QByteArray _svg;
    QColor _color;
};
