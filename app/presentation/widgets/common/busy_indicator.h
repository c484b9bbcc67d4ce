#pragma once
// A turning arc, for work of unknown length; in the primary colour unless
// told otherwise.

#include <QColor>
#include <QTimer>
#include <QWidget>

class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(int size, QWidget* parent = nullptr, QColor color = {});

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override { _timer.start(); }
    void hideEvent(QHideEvent*) override { _timer.stop(); }

private:
    QTimer _timer;
    int _angle = 0;
    QColor _color;
};
