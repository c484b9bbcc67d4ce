/*
 * Styles a label either through a dynamic property or through a style sheet of its own.
 */
#include "presentation/widgets/common/text_style.h"

#include <QLabel>
#include <QStyle>

void setTextRole(QLabel* label, const char* role) {
    label->setProperty("appText", QString::fromLatin1(role));
    // Qt does not match property selectors again when a property changes; removing and reapplying
    // the style makes the new role show.
    label->style()->unpolish(label);
    label->style()->polish(label);
}

void setTextStyle(QLabel* label, int pixelSize, int weight, const QColor& color) {
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
                             .arg(color.name(QColor::HexArgb))
                             .arg(pixelSize)
                             .arg(weight));
}

void setTextStyle(QLabel* label, int pixelSize, int weight, AppTone tone) {
    setAppTone(label, tone);
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2;").arg(pixelSize).arg(weight));
}
