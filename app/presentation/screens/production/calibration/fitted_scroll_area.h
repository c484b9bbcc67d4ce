#pragma once
// A scroll area as tall as what it holds, so that a dialog fits its content
// and scrolls only once the room the dialog layer gives it runs out.

#include <QScrollArea>

class FittedScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FittedScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
