/*
 * Builds the bar with a bottom border, the arrow back to "/ajustes" and the page's title.
 */
#include "presentation/screens/settings/settings_page_header.h"

#include "presentation/screens/settings/users/editor_parts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

QWidget* settingsPageHeader(QWidget* page, const QString& title) {
    auto* bar = new QFrame(page);
    bar->setObjectName(QStringLiteral("settingsPageHeader"));
    // The selector keeps the border off the arrow and the label.
    bar->setStyleSheet(QStringLiteral("#settingsPageHeader { border-bottom: 1px solid %1; }")
                           .arg(look::border(page).name(QColor::HexArgb)));
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->addWidget(editor_parts::backArrow(page, QStringLiteral("/ajustes")), 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* label = new QLabel(title, bar);
    label->setObjectName(QStringLiteral("settingsPageTitle"));
    label->setAlignment(Qt::AlignCenter);
    setTextStyle(label, 20, 700, AppTone::onSurface);
    // Shares cell 0, 0 with the arrow, so the title is centred on the whole bar and not on the
    // space the arrow leaves.
    grid->addWidget(label, 0, 0, Qt::AlignCenter);
    return bar;
}
