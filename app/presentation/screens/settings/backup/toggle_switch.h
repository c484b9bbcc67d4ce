#pragma once
// An on/off switch: a rounded track with a knob, in the primary colour when on
// unless given a colour of its own.

#include <QAbstractButton>
#include <QColor>

class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {46, 26}; }
    // An invalid colour goes back to the primary colour.
    void setOnColor(const QColor& color) {
        _onColor = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _onColor;
};
