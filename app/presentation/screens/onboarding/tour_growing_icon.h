#pragma once
// An icon that grows from a share of its size to its full size with an
// elastic curve each time it is restarted (the modal's big icons).

#include "core/timers.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <chrono>

class TourTween;

class TourGrowingIcon : public QWidget {
    Q_OBJECT
public:
    TourGrowingIcon(Timers& timers, double fromScale, std::chrono::milliseconds duration, QWidget* parent = nullptr);

    void setIcon(const QString& materialName, const QColor& color, int size);
    QString iconName() const { return _name; }
    void restart();
    // The share of the full size drawn now.
    double scale() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TourTween* _grow;
    double _from;
    QString _name;
    QColor _color;
    QPixmap _pixmap;
};
