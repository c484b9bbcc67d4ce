/*
 * Builds the whole card once in the constructor: a header row with badge and texts, then the
 * divider, then the caller's control. Colours are read from the theme at that moment and written
 * into style sheets, so an existing card does not pick up a later theme change by itself.
 */
#include "presentation/screens/settings/section_card.h"

#include "core/design/app_theme.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SectionCard::SectionCard(const QString& icon, const QColor& accent, const QString& title, const QString& subtitle,
                         QWidget* control, QWidget* parent)
    : QFrame(parent), _control(control) {
    // The style sheet selects by this name, which keeps the border and radius off the child
    // widgets.
    setObjectName(QStringLiteral("sectionCard"));
    setAttribute(Qt::WA_StyledBackground);
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    // The border is written with its alpha channel, so a translucent theme colour stays
    // translucent.
    setStyleSheet(QStringLiteral("#sectionCard { background: %1; border: 1px solid %2; border-radius: 16px; }")
                      .arg(colors.cardSurface.name(), colors.border.name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    auto* badge = new QLabel(this);
    badge->setFixedSize(42, 42);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(AppIcons::pixmap(icon, accent, 22, devicePixelRatioF()));
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; border: none;")
                             .arg(look::withOpacity(accent, 0.12).name(QColor::HexArgb)));
    // Pinned to the top, so the badge stays beside the title when the subtitle wraps over several
    // lines.
    head->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedText(title, 16, 700, AppTone::onSurface, this, "sectionCardTitle"));
    texts->addWidget(wrappedText(subtitle, 13, 400, colors.muted, this));
    head->addLayout(texts, 1);
    column->addLayout(head);
    column->addWidget(dividerLine(this));
    // The card takes ownership of the control, which is deleted along with it.
    control->setParent(this);
    column->addWidget(control);
}

#include "moc_section_card.cpp"
