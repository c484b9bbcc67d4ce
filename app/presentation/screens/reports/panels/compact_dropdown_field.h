#pragma once
// A compact choice from the caller's entries, in the caller's order. Picking
// an entry hands its value to the callback; the caller passes the value back
// with `setValue` on its next build.

#include "presentation/screens/reports/panels/outlined_field.h"

#include <QComboBox>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

template <class T>
class CompactDropdownField : public OutlinedField {
public:
    struct Item {
        T value;
        QString text;
    };

    CompactDropdownField(const QString& label, std::optional<T> value, std::vector<Item> items,
                         std::function<void(const T&)> onChanged, QWidget* parent = nullptr)
        : OutlinedField(label, new QComboBox, parent), _items(std::move(items)), _onChanged(std::move(onChanged)) {
        combo()->setFrame(false);
        combo()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        for (const Item& item : _items) combo()->addItem(item.text);
        setValue(value);
        QObject::connect(combo(), &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && index < int(_items.size()) && _onChanged) _onChanged(_items[std::size_t(index)].value);
        });
    }

    // Shows the entry of `value`; none or an unknown value shows no entry.
    void setValue(const std::optional<T>& value) {
        int index = -1;
        for (std::size_t i = 0; value && i < _items.size(); ++i)
            if (_items[i].value == *value) index = int(i);
        combo()->setCurrentIndex(index);
    }

    QComboBox* combo() const { return static_cast<QComboBox*>(editor()); }

private:
    std::vector<Item> _items;
    std::function<void(const T&)> _onChanged;
};
