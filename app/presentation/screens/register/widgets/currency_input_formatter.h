#pragma once
// Formats an amount while it is typed: "," between groups of three digits of
// the whole part, one "." and the decimals as typed. Used by the closing and
// the shift counts.

#include <QString>

class QLineEdit;

struct TextFieldValue {
    QString text;
    int cursor = 0;
    bool operator==(const TextFieldValue&) const = default;
};

class CurrencyInputFormatter {
public:
    // The value the field takes after an edit from `oldValue` to `newValue`:
    // 2500000 gives 2,500,000 and 2500. gives 2,500.; a second "." is
    // refused (the old value stays). The caret goes to the end.
    static TextFieldValue formatEditUpdate(const TextFieldValue& oldValue, const TextFieldValue& newValue);

    // Keeps only digits and "." in `field`, then formats every change.
    static void attach(QLineEdit* field);
};
