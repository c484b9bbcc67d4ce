#pragma once
// An on/off switch: a rounded track with a knob, in the primary colour when on.

#include <QAbstractButton>

class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {46, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
