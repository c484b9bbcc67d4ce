/*
 * Shows the colour styles as a simple column of buttons, all built once in the constructor. The
 * current style's look is fixed at that point, and a click only reports the style's id through the
 * callback.
 */
#include "presentation/screens/settings/appearance/style_list_stand_in.h"

#include "core/design/app_theme_style.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPushButton>
#include <QVBoxLayout>

StyleListStandIn::StyleListStandIn(const QString& currentId, Changed onChanged, QWidget* parent) : QWidget(parent) {
    // This name and the row names below are the same ones StyleList and its tiles use, so a lookup
    // by object name works with either widget.
    setObjectName(QStringLiteral("styleList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const AppThemeStyle& style : AppThemeStyle::all()) {
        const bool current = style.id == currentId;
        auto* row = new QPushButton(style.label, this);
        row->setObjectName(QStringLiteral("styleTile_") + style.id);
        row->setCheckable(true);
        row->setChecked(current);
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(40);
        row->setIcon(AppIcons::icon(current ? QStringLiteral("check_circle") : QStringLiteral("circle"),
                                    current ? look::primary(this) : look::muted(this)));
        // HexArgb keeps the alpha of the border colour, which the plain name() form would drop.
        row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 12px; border: 1px solid %1; "
                                          "border-radius: 10px; background: transparent; color: %2; }")
                               .arg(current ? look::primary(this).name() : look::border(this).name(QColor::HexArgb),
                                    look::onSurface(this).name()));
        // The id is copied because the loop's reference ends with each pass; an empty callback is
        // ignored.
        connect(row, &QPushButton::clicked, this, [onChanged, id = style.id] {
            if (onChanged) onChanged(id);
        });
        column->addWidget(row);
    }
}
