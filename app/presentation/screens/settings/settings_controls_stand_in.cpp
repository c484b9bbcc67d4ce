/*
 * Puts a given widget inside a rounded, bordered card, all in the constructor. The title decides
 * whether there is a head at all: without one, the icon, the subtitle and the divider are left out
 * even if they were passed. The style sheets take their colours once, while the card is being
 * built.
 */
#include "presentation/screens/settings/settings_controls_stand_in.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CardFrameStandIn::CardFrameStandIn(QWidget* content, QWidget* parent, const QString& icon, const QString& title,
                                   const QString& subtitle)
    : QFrame(parent), _content(content) {
    setObjectName(QStringLiteral("cardFrame"));
    setAttribute(Qt::WA_StyledBackground);
    // The #cardFrame selector keeps the border and rounding off the child widgets, which a bare
    // rule would reach too. The border's name carries its alpha, while the surface is written
    // without one.
    setStyleSheet(QStringLiteral("#cardFrame { background: %1; border: 1px solid %2; border-radius: 16px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    if (!title.isEmpty()) {
        auto* head = new QHBoxLayout;
        head->setSpacing(12);
        if (!icon.isEmpty()) {
            auto* badge = new QLabel(this);
            badge->setFixedSize(40, 40);
            badge->setAlignment(Qt::AlignCenter);
            badge->setPixmap(AppIcons::pixmap(icon, look::primary(this), 22, devicePixelRatioF()));
            badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; border: none;")
                                     .arg(look::withOpacity(look::primary(this), 0.12).name(QColor::HexArgb)));
            head->addWidget(badge, 0, Qt::AlignTop);
        }
        auto* titles = new QVBoxLayout;
        titles->setSpacing(2);
        auto* heading = new QLabel(title, this);
        heading->setObjectName(QStringLiteral("cardFrameTitle"));
        setTextStyle(heading, 16, 700, look::onSurface(this));
        titles->addWidget(heading);
        if (!subtitle.isEmpty()) {
            auto* line = new QLabel(subtitle, this);
            line->setWordWrap(true);
            setTextStyle(line, 13, 400, look::muted(this));
            titles->addWidget(line);
        }
        // With or without a badge, the titles take the remaining width, which gives the subtitle
        // room to wrap.
        head->addLayout(titles, 1);
        column->addLayout(head);
        auto* rule = new QFrame(this);
        rule->setFixedHeight(1);
        rule->setStyleSheet(
            QStringLiteral("background: %1; border: none;").arg(look::border(this).name(QColor::HexArgb)));
        column->addWidget(rule);
    }
    // `content` must not be null; the card becomes its parent and deletes it along with itself.
    content->setParent(this);
    column->addWidget(content);
}
