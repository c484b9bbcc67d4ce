#pragma once
// A compact text field (the stock report's "Umbral bajo"). It reports its
// text only when submitted with Enter; typing alone reports nothing.

#include "presentation/screens/reports/panels/outlined_field.h"

#include <QLineEdit>
#include <functional>

enum class InputKeyboard { text, number };

class CompactInputField : public OutlinedField {
    Q_OBJECT
public:
    CompactInputField(const QString& label, const QString& text, InputKeyboard keyboard,
                      std::function<void(const QString&)> onSubmitted, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return static_cast<QLineEdit*>(editor()); }
    QString text() const { return lineEdit()->text(); }
    void setText(const QString& text) { lineEdit()->setText(text); }
};
