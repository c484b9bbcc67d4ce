/*
 * Puts a line edit inside the outlined field and hands its current text to the callback on Enter;
 * an empty callback is allowed.
 */
#include "presentation/screens/reports/panels/compact_input_field.h"

CompactInputField::CompactInputField(const QString& label, const QString& text, InputKeyboard keyboard,
                                     std::function<void(const QString&)> onSubmitted, QWidget* parent)
    : OutlinedField(label, new QLineEdit(text), parent) {
    lineEdit()->setFrame(false);
    // Only a hint to on-screen keyboards: other characters can still be typed, so the receiver
    // must parse the text.
    if (keyboard == InputKeyboard::number) lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this, onSubmitted] {
        if (onSubmitted) onSubmitted(lineEdit()->text());
    });
}

#include "moc_compact_input_field.cpp"
