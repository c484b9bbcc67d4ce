#pragma once
// The tile that marks a withdrawal as the owner's personal expense: a check
// box, "¿ES UN GASTO PERSONAL?" and a person icon, in the warning colour. It
// holds no state of its own: a tap hands the opposite of the shown value to
// the change callback, and the owner shows the new value with `setValue`.

#include <QAbstractButton>
#include <functional>

class PersonalExpenseToggle : public QAbstractButton {
    Q_OBJECT
public:
    PersonalExpenseToggle(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    // A tap does not flip the shown value; the owner decides.
    void nextCheckState() override {}
    void changeEvent(QEvent* event) override;
};
