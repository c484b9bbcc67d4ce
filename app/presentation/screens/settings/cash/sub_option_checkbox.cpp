/*
 * Shows the value it was built with and, on each click, reports the opposite of it; repeated
 * clicks report the same answer because nothing here changes _value or the check mark.
 */
#include "presentation/screens/settings/cash/sub_option_checkbox.h"

SubOptionCheckbox::SubOptionCheckbox(const QString& label, bool value, std::function<void(bool)> onChanged,
                                     QWidget* parent)
    : QCheckBox(label, parent), _value(value) {
    setChecked(value);
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(0, 0, 0, 0);
    connect(this, &QAbstractButton::clicked, this, [this, onChanged = std::move(onChanged)] {
        if (onChanged) onChanged(!_value);
    });
}

#include "moc_sub_option_checkbox.cpp"
