/*
 * Defines the characters a phone text may hold and applies them to a line edit as a validator.
 */
#include "presentation/utils/phone_text.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

const QRegularExpression& phoneTextPattern() {
    // The star also matches empty text, so a field can be cleared.
    static const QRegularExpression pattern(QStringLiteral("^[0-9 +()\\-]*$"));
    return pattern;
}

void acceptPhoneTextOnly(QLineEdit* field) {
    field->setValidator(new QRegularExpressionValidator(phoneTextPattern(), field));
    // Added to the hints already set; they only guide on-screen keyboards, and the validator does
    // the refusing.
    field->setInputMethodHints(field->inputMethodHints() | Qt::ImhDialableCharactersOnly);
}
