/*
 * Builds the backup cards' pieces as plain functions that keep no state between calls. Each
 * returns a new widget that belongs to the given parent, and the caller still has to add it to a
 * layout. Colours, and the pixel ratio for pictures, are read while building, so a later theme
 * change does not reach pieces already made. The list lines share one helper for icon and text,
 * and both buttons share one stylesheet.
 */
#include "presentation/screens/settings/backup/backup_card_parts.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace backup_cards {

// `parent` must not be null, since its pixel ratio is read to draw the icon sharply.
QLabel* roundBadge(const QString& icon, const QColor& accent, int diameter, int iconSize, QWidget* parent) {
    auto* badge = new QLabel(parent);
    badge->setFixedSize(diameter, diameter);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(AppIcons::pixmap(icon, accent, iconSize, parent->devicePixelRatioF()));
    // A radius of half the side turns the square label into a circle: the header's badge of 56
    // gets a radius of 28.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                             .arg(look::withOpacity(accent, 0.12).name(QColor::HexArgb))
                             .arg(diameter / 2));
    return badge;
}

QWidget* header(const QString& icon, const QColor& accent, const QString& title, const QString& subtitle,
                QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    line->addWidget(roundBadge(icon, accent, 56, 28, row), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(wrappedText(title, 20, 700, AppTone::onSurface, row, "backupCardTitle"));
    titles->addWidget(wrappedText(subtitle, 14, 400, AppTone::muted, row, "backupCardSubtitle"));
    line->addLayout(titles, 1);
    return row;
}

// The line is the frame's background at a height of 1, so the stylesheet turns the border off.
QFrame* divider(const QColor& color, QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(color.name(QColor::HexArgb)));
    return rule;
}

// `lines` must point to a valid pointer, as it is written without a check. The layout handed back
// already holds the heading, so lines added by the caller follow it. It belongs to the scrolled
// content and lives only as long as the box.
QWidget* tintedList(const QColor& accent, const QString& heading, const char* name, QVBoxLayout** lines,
                    QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QLatin1String(name));
    // `name` serves as both the object name and the stylesheet selector, so it has to be a valid
    // id without spaces; otherwise the rule would not match and the box would lose its tint.
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                           .arg(QLatin1String(name), look::withOpacity(accent, 0.05).name(QColor::HexArgb),
                                look::withOpacity(accent, 0.18).name(QColor::HexArgb)));
    auto* outer = new QVBoxLayout(box);
    // The margin of 1 keeps the scroll area from covering the box's 1 wide border.
    outer->setContentsMargins(1, 1, 1, 1);
    auto* scroll = new QScrollArea(box);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The three levels are the scroll area, its viewport and the content widget. Any of them
    // painting its own background would hide the tint of the box behind.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(10);
    column->addWidget(wrappedText(heading, 12, 800, accent, content));
    column->addSpacing(2);
    // The content was made without a parent; setWidget gives it to the scroll area, which deletes
    // it. It already has its layout by then, as Qt asks for.
    scroll->setWidget(content);
    outer->addWidget(scroll);
    *lines = column;
    return box;
}

namespace {

constexpr int kButtonHeight = 52;

// The picture is aligned to the top so that it stays beside the first line when the text wraps.
// `parent` is read for its pixel ratio and must not be null, which also holds for infoItem and
// warningItem.
QWidget* iconLine(const QString& icon, const QColor& iconColor, const QString& line, int weight,
                  const QColor& textColor, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* picture = new QLabel(row);
    picture->setPixmap(AppIcons::pixmap(icon, iconColor, 20, parent->devicePixelRatioF()));
    picture->setFixedSize(22, 22);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addWidget(wrappedText(line, 14, weight, textColor, row, "backupLineText"), 1);
    return row;
}

// The disabled rule replaces fill, text and border with muted colours, so a disabled button looks
// the same whether it was filled or outlined. The fill's tint is reused for the border through %4.
QString buttonStyle(const QColor& fill, const QColor& textColor, const QColor& border) {
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1.5px solid %3; border-radius: 12px; "
               "padding: 0 18px; font-size: 15px; font-weight: 700; }"
               "QPushButton:disabled { background: %4; color: %5; border-color: %4; }")
        .arg(fill.name(QColor::HexArgb), textColor.name(QColor::HexArgb), border.name(QColor::HexArgb),
             look::withOpacity(look::muted(), 0.18).name(QColor::HexArgb), look::muted().name(QColor::HexArgb));
}

}  // namespace

QWidget* infoItem(const QString& icon, const QString& line, const QColor& accent, bool highlighted, QWidget* parent) {
    const QColor iconColor = highlighted ? accent : look::withOpacity(accent, 0.7);
    return highlighted ? iconLine(icon, iconColor, line, 700, look::onSurface(parent), parent)
                       : iconLine(icon, iconColor, line, 500, look::muted(parent), parent);
}

QWidget* warningItem(const QString& line, bool critical, QWidget* parent) {
    const QColor error = look::error(parent);
    return critical ? iconLine(QStringLiteral("error"), error, line, 700, error, parent)
                    : iconLine(QStringLiteral("warning"), look::withOpacity(error, 0.7), line, 500,
                               look::onSurface(parent), parent);
}

QWidget* dialogBullet(const QString& line, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The bullet has no stretch and the text takes the rest, so wrapped lines stay beside the
    // bullet and do not run under it.
    layout->addWidget(wrappedText(QStringLiteral("• "), 14, 700, AppTone::muted, row), 0, Qt::AlignTop);
    layout->addWidget(wrappedText(line, 14, 400, AppTone::onSurface, row, "backupLineText"), 1);
    return row;
}

QPushButton* filledButton(const QString& label, const QString& icon, const QColor& color, QWidget* parent,
                          const char* name) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    // An empty icon name gives a button with text alone.
    if (!icon.isEmpty()) button->setIcon(AppIcons::icon(icon, look::onPrimary(parent)));
    button->setIconSize(QSize(20, 20));
    // The border takes the fill's colour, so it does not show but still takes up the same 1.5px as
    // on an outlined button.
    button->setStyleSheet(buttonStyle(color, look::onPrimary(parent), color));
    button->setFixedHeight(kButtonHeight);
    return button;
}

QPushButton* outlinedButton(const QString& label, const QString& icon, const QColor& color, QWidget* parent,
                            const char* name) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty()) button->setIcon(AppIcons::icon(icon, color));
    button->setIconSize(QSize(20, 20));
    // The transparent fill is written out with its alpha, so the card shows through and only
    // border, icon and text carry the colour. The height is the same as the filled button's, so
    // the two line up side by side.
    button->setStyleSheet(buttonStyle(Qt::transparent, color, color));
    button->setFixedHeight(kButtonHeight);
    return button;
}

}  // namespace backup_cards
