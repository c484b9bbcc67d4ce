#pragma once
// A turning arc, for work of unknown length; in the primary colour unless
// told otherwise. It turns only while it can be seen.

#include <QColor>
#include <QTimer>
#include <QWidget>

class MotionGate;

class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(int size, QWidget* parent = nullptr, QColor color = {});

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer _timer;
    int _angle = 0;
    QColor _color;
    MotionGate* _gate = nullptr;
};
