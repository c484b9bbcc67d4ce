/*
 * Builds one style sheet from the look and puts it on the label, replacing the label's earlier
 * sheet.
 */
#include "presentation/widgets/common/status_chip.h"

#include <QLabel>

void setChipLook(QLabel* label, const ChipLook& look) {
    // HexArgb keeps the fill's alpha, so a tint at 0.12 opacity stays translucent instead of
    // turning solid.
    QString sheet = QStringLiteral("color: %1; background: %2; ").arg(look.ink.name(), look.fill.name(QColor::HexArgb));
    if (look.outlined) sheet += QStringLiteral("border: 1px solid %1; ").arg(look.ink.name());
    sheet += QStringLiteral("border-radius: %1px; padding: %2px %3px;")
                 .arg(look.radius)
                 .arg(look.paddingY)
                 .arg(look.paddingX);
    if (look.fontSize > 0) sheet += QStringLiteral(" font-size: %1px;").arg(look.fontSize);
    if (look.fontWeight > 0) sheet += QStringLiteral(" font-weight: %1;").arg(look.fontWeight);
    label->setStyleSheet(sheet);
}
