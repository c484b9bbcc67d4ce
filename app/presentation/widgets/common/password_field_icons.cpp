/*
 * Adds a lock and an eye to a line edit and keeps the eye's picture in step with the echo mode, at
 * creation and at each press.
 */
#include "presentation/widgets/common/password_field_icons.h"

#include "presentation/widgets/common/app_icons.h"

#include <QAction>
#include <QLineEdit>

QAction* addPasswordFieldIcons(QLineEdit* field, const QColor& lockColor, const QColor& eyeColor) {
    field->addAction(AppIcons::icon(QStringLiteral("lock"), lockColor), QLineEdit::LeadingPosition);
    auto eyeFor = [eyeColor](bool hidden) {
        return AppIcons::icon(hidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), eyeColor);
    };
    QAction* eye = field->addAction(eyeFor(field->echoMode() != QLineEdit::Normal), QLineEdit::TrailingPosition);
    // The field is the context object, so the connection ends with it. Any mode other than Normal
    // counts as hidden, so a press then reveals the text.
    QObject::connect(eye, &QAction::triggered, field, [field, eye, eyeFor] {
        const bool hide = field->echoMode() == QLineEdit::Normal;
        field->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(eyeFor(hide));
    });
    return eye;
}
