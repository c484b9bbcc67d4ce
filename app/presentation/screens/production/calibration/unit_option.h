#pragma once
// One of the two unit choices of the coefficient dialog: a box with an icon,
// the label and a radio mark; the chosen one in the primary colour with a
// thicker border and a filled mark.

#include <QAbstractButton>

class UnitOption : public QAbstractButton {
    Q_OBJECT
public:
    UnitOption(const QString& label, const QString& iconName, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }

    QSize sizeHint() const override { return {150, 52}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _iconName;
    bool _selected = false;
};
