/*
 * Builds one style sheet for a design field from the current theme colours; a later theme change
 * needs another call.
 */
#include "presentation/screens/settings/printing/design/design_field_style.h"

#include "core/design/app_theme.h"
#include "presentation/utils/shell_colors.h"

#include <QWidget>

void styleDesignField(QWidget* field) {
    const QString card = AppSemanticColorsX::semanticColors().cardSurface.name(QColor::HexArgb);
    // The field's own class name is the selector, so the rule fits whichever widget class is
    // passed and leaves children of other classes alone.
    const QString sheet =
        QStringLiteral(
            "%1 { background: %2; border: 1px solid %3; border-radius: 8px; padding: 8px 10px; "
            "color: %4; } %1:focus { border: 1px solid %5; }")
            .arg(QLatin1String(field->metaObject()->className()), card, look::border(field).name(QColor::HexArgb),
                 look::onSurface(field).name(), look::primary(field).name());
    field->setStyleSheet(sheet);
    field->setMinimumHeight(40);
}
