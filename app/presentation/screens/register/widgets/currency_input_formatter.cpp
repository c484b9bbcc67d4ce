/*
 * Regroups the whole part of an amount each time the field's text changes. attach reduces the text
 * to digits and points, hands it to formatEditUpdate with the last accepted value, and writes the
 * result back if it differs. That last value lives as long as the connection and is what a refused
 * edit returns to.
 */
#include "presentation/screens/register/widgets/currency_input_formatter.h"

#include <QLineEdit>
#include <memory>

namespace {

QString grouped(const QString& digits) {
    QString out;
    const int length = int(digits.size());
    for (int i = 0; i < length; ++i) {
        // A comma goes in where the digits left are a multiple of three: with 7 digits that is
        // before positions 1 and 4, so 2500000 becomes 2,500,000.
        if (i > 0 && (length - i) % 3 == 0) out += u',';
        out += digits.at(i);
    }
    return out;
}

QString digitsAndPoint(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'.') kept += c;
    return kept;
}

}  // namespace

TextFieldValue CurrencyInputFormatter::formatEditUpdate(const TextFieldValue& oldValue,
                                                        const TextFieldValue& newValue) {
    if (newValue.text.isEmpty()) return {QString(), 0};
    if (newValue.text == oldValue.text) return newValue;
    QString plain = newValue.text;
    plain.remove(u',');
    if (plain.count(u'.') > 1) return oldValue;
    const qsizetype point = plain.indexOf(u'.');
    QString text = grouped(point < 0 ? plain : plain.left(point));
    if (point >= 0) text += plain.mid(point);
    return {text, int(text.size())};
}

void CurrencyInputFormatter::attach(QLineEdit* field) {
    auto last = std::make_shared<TextFieldValue>(TextFieldValue{field->text(), int(field->text().size())});
    auto busy = std::make_shared<bool>(false);
    QObject::connect(field, &QLineEdit::textChanged, field, [field, last, busy](const QString& typed) {
        // The setText below fires textChanged again; without this flag the handler would run again
        // on its own output.
        if (*busy) return;
        const TextFieldValue next =
            formatEditUpdate(*last, TextFieldValue{digitsAndPoint(typed), field->cursorPosition()});
        *last = next;
        if (next.text == typed) return;
        *busy = true;
        field->setText(next.text);
        field->setCursorPosition(next.cursor);
        *busy = false;
    });
}
