/*
 * Paints a settings tile entirely by hand and turns a click into either the item's own action or a
 * navigation signal. Two flags choose among three looks: dense puts the badge left of the title,
 * while compact and full size stack them, the latter with an accent bar below. Sizes are worked
 * out from the widget's current size at each paint, so no child layout is involved.
 */
#include "presentation/screens/settings/setting_card_stand_in.h"

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>
#include <QPainterPath>

SettingCardStandIn::SettingCardStandIn(SettingItem item, bool compact, bool dense, QWidget* parent)
    : QAbstractButton(parent), _item(std::move(item)), _compact(compact), _dense(dense) {
    setObjectName(QStringLiteral("settingTile_") + _item.title);
    // Painting uses the item's title directly; the text set here gives the button its name for
    // accessibility.
    setText(_item.title);
    setCursor(_item.locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover, !_item.locked);
    if (_item.lockMessage) setToolTip(*_item.lockMessage);
    connect(this, &QAbstractButton::clicked, this, &SettingCardStandIn::_activate);
}

// The flags matter only while painting, so a repaint is enough.
void SettingCardStandIn::setLayoutFlags(bool compact, bool dense) {
    _compact = compact;
    _dense = dense;
    update();
}

// The button stays enabled when locked, which makes this check the one that blocks the click. An
// action takes precedence over the route, so a tile with both does not navigate.
void SettingCardStandIn::_activate() {
    if (_item.locked) return;
    if (_item.action)
        _item.action();
    else
        emit navigate(_item.route);
}

void SettingCardStandIn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = _item.locked ? AppSemanticColorsX::semanticColors().muted : _item.accent;
    // The painter's opacity multiplies everything drawn afterwards, background and title included.
    if (_item.locked) p.setOpacity(0.5);
    const bool hovered = !_item.locked && underMouse();
    // Inset by one pixel so the outline is not clipped at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(frame, 16, 16);
    p.fillPath(path, look::surface(this));
    p.fillPath(path, withOpacity(color, hovered ? 0.12 : 0.06));
    p.setPen(QPen(withOpacity(color, hovered ? 0.45 : 0.25), 1));
    p.drawPath(path);

    const QString icon = _item.locked ? QStringLiteral("lock") : _item.icon;
    // Dense wins when both flags are set.
    const int badge = _dense ? 36 : _compact ? 44 : 64;
    // Integer arithmetic for 55 percent of the badge, rounded down: 36 gives 19, 44 gives 24 and
    // 64 gives 35.
    const int glyph = badge * 11 / 20;
    QFont f = font();
    f.setPixelSize(_dense ? 13 : _compact ? 14 : 16);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    QRectF circle;
    QRectF textBox;
    int align = 0;
    if (_dense) {
        circle = QRectF(12, (height() - badge) / 2.0, badge, badge);
        // The 22 is the 10 pixel gap plus a 12 pixel right margin: at width 200 the text runs from
        // 58 to 188.
        textBox = QRectF(circle.right() + 10, 4, width() - circle.right() - 22, height() - 8);
        align = Qt::AlignLeft | Qt::AlignVCenter;
    } else {
        const double textHeight = f.pixelSize() * 2.6;
        // The stack is centred as one block. At full size that is 64 + 10 + 41.6 + 10 = 125.6, so
        // a tile 160 high starts at 17.2.
        const double block = badge + 10 + textHeight + (_compact ? 0 : 10);
        const double top = (height() - block) / 2.0;
        circle = QRectF((width() - badge) / 2.0, top, badge, badge);
        textBox = QRectF(10, circle.bottom() + 10, width() - 20, textHeight);
        align = Qt::AlignHCenter | Qt::AlignTop;
        if (!_compact) {
            const QRectF bar((width() - 28) / 2.0, textBox.bottom() + 4, 28, 4);
            QPainterPath accent;
            accent.addRoundedRect(bar, 2, 2);
            p.fillPath(accent, color);
        }
    }
    QPainterPath round;
    round.addEllipse(circle);
    p.fillPath(round, withOpacity(color, 0.14));
    const QPixmap pixmap = AppIcons::pixmap(icon, color, glyph, devicePixelRatioF());
    p.drawPixmap(QPointF(circle.center().x() - glyph / 2.0, circle.center().y() - glyph / 2.0), pixmap);
    p.setPen(look::onSurface(this));
    p.drawText(textBox, align | Qt::TextWordWrap, _item.title);
}
