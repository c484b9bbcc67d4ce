#pragma once
// One dense row of a setting's sub-options: a check box showing `value` and
// the label. A click on the row or the box hands the new value on; the row
// keeps showing `value` until its owner stores it and builds the row again.

#include <QCheckBox>
#include <functional>

class SubOptionCheckbox final : public QCheckBox {
    Q_OBJECT
public:
    SubOptionCheckbox(const QString& label, bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

protected:
    void nextCheckState() override {}

private:
    bool _value;
};
