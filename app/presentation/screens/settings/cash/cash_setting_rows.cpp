/*
 * Builds the small widgets that the cash sections share: a row with texts and a switch, and a
 * loading bar. They hold no settings; the row shows the value it is given and passes the user's
 * turns to a callback. The object names come from the caller.
 */
#include "presentation/screens/settings/cash/cash_setting_rows.h"

#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace cash_rows {

QWidget* switchRow(QWidget* parent, const QString& title, const QString& detail, bool value, const char* switchName,
                   std::function<void(bool)> onTurned, const QString& icon) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    if (!icon.isEmpty()) {
        auto* glyph = new QLabel(row);
        // Takes colour and pixel ratio from `parent`, so a row with an icon needs a parent that is
        // not null.
        glyph->setPixmap(AppIcons::pixmap(icon, look::primary(parent), 24, parent->devicePixelRatioF()));
        line->addWidget(glyph, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedText(title, 15, 600, AppTone::onSurface, row));
    texts->addWidget(wrappedText(detail, 13, 400, AppTone::muted, row));
    line->addLayout(texts, 1);
    auto* toggle = new ToggleSwitch(row);
    toggle->setObjectName(QLatin1String(switchName));
    toggle->setChecked(value);
    // `clicked` fires for the user's action but not for `setChecked`, so putting a value on the
    // switch from code never stores it back.
    QObject::connect(toggle, &QAbstractButton::clicked, row, [onTurned = std::move(onTurned)](bool on) {
        if (onTurned) onTurned(on);
    });
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

QWidget* loadingBar(QWidget* parent, const char* name) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    // Equal limits of 0 put a `QProgressBar` into its busy state, which moves without a
    // percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    return bar;
}

}  // namespace cash_rows
