#pragma once
// A turning arc in the primary colour, for work of unknown length.

#include <QTimer>
#include <QWidget>

class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override { _timer.start(); }
    void hideEvent(QHideEvent*) override { _timer.stop(); }

private:
    QTimer _timer;
    int _angle = 0;
};
