/*
 * Draws a tappable card whose whole look follows one number, _shown, running from 0 (not selected)
 * to 1 (selected). setSelected() only starts the animation towards the new end; each step of it
 * writes _shown and asks for a repaint, and paintEvent() blends colours and border width from that
 * number. The label's weight is the exception: it follows _selected and so changes at once. A
 * click goes to the callback and does not alter the selection, so the owner has to call
 * setSelected().
 */
#include "presentation/screens/reports/panels/selectable_choice_card.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Blends each channel in a straight line: t = 0 gives `from`, t = 1 gives `to`. Alpha is blended
// too, which the card's fill needs: from an opaque surface to the primary colour at 0.08, halfway
// is alpha 0.54.
QColor mix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

}  // namespace

// _shown starts at its end value, so a card built as selected is drawn so from its first paint,
// with no animation.
SelectableChoiceCard::SelectableChoiceCard(const QString& label, const QString& materialIcon, bool selected,
                                           std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), _icon(materialIcon), _selected(selected), _shown(selected ? 1 : 0) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _change.setDuration(kAnimationMs);
    connect(&_change, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _shown = value.toDouble();
        update();
    });
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void SelectableChoiceCard::setSelected(bool selected) {
    if (selected == _selected) return;
    _selected = selected;
    _change.stop();
    // Starting from what is drawn now, not from 0 or 1, keeps a reversal smooth: a card deselected
    // at 0.6 goes back from 0.6 to 0, still over the full duration.
    _change.setStartValue(_shown);
    _change.setEndValue(selected ? 1.0 : 0.0);
    _change.start();
}

void SelectableChoiceCard::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    const QColor primary = theme.colorScheme.primary;
    const double t = _shown;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so the path is inset by half the border width to keep the
    // line inside the widget: 0.5 when not selected, 0.75 when selected.
    const double borderWidth = 1 + 0.5 * t;
    const QRectF area = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    QPainterPath shape;
    shape.addRoundedRect(area, 12, 12);
    painter.fillPath(shape, mix(colors.cardSurface, withOpacity(primary, 0.08), t));
    painter.strokePath(shape, QPen(mix(colors.border, primary, t), borderWidth));

    const QColor iconColor = mix(colors.muted, primary, t);
    const QColor labelColor = mix(theme.colorScheme.onSurface, primary, t);
    QFont labelFont = font();
    labelFont.setPixelSize(13);
    labelFont.setWeight(_selected ? QFont::ExtraBold : QFont::DemiBold);
    const QFontMetrics metrics(labelFont);
    const int iconSize = 18;
    // Room for the text is the width less 12 on each side, the icon and the gap of 8: a card 160
    // wide leaves 110. The max() keeps a very narrow card from asking for a negative width.
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, width() - 24 - iconSize - 8));
    const int contentWidth = iconSize + 8 + metrics.horizontalAdvance(label);
    // Icon and label are centred as one block. With a width of 160 and a label of 60 the block is
    // 86 wide and starts at 37; a longer one never starts left of 12.
    const int x = std::max(12, (width() - contentWidth) / 2);
    painter.drawPixmap(QRect(x, height() / 2 - iconSize / 2, iconSize, iconSize),
                       AppIcons::pixmap(_icon, iconColor, iconSize, devicePixelRatioF()));
    painter.setFont(labelFont);
    painter.setPen(labelColor);
    painter.drawText(QRect(x + iconSize + 8, 0, width() - x - iconSize - 8, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     label);
}

#include "moc_selectable_choice_card.cpp"
