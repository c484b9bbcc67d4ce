/*
 * Paints one sidebar entry by hand: background, icon, label and lock badge. The owner passes the
 * whole look through setLook(), which stores it and schedules a repaint; paintEvent() derives each
 * position from the tile's current rectangle. Clicks come from QAbstractButton, and a locked tile
 * still sends them.
 */
#include "presentation/layouts/sidebar/sidebar_tile.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>
#include <QPainterPath>

SidebarTile::SidebarTile(const QString& iconName, const QString& label, QWidget* parent)
    : QAbstractButton(parent), _iconName(iconName) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // The 4 extra pixels are the 2-pixel gaps that painting leaves above and below the 48-pixel
    // tile.
    setMinimumHeight(48 + 4);
    setToolTip(label);
}

void SidebarTile::setLook(bool expanded, bool selected, bool locked) {
    _expanded = expanded;
    _selected = selected;
    _locked = locked;
    // Copies of the flags as dynamic properties, readable from outside through property().
    setProperty("locked", locked);
    setProperty("selected", selected);
    update();
}

QSize SidebarTile::sizeHint() const { return QSize(_expanded ? 240 : 90, 52); }

void SidebarTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Fades the background, icon and label alike; the badge sets full opacity again before it is
    // drawn.
    if (_locked) p.setOpacity(0.5);
    const int side = _expanded ? 10 : 6;
    const QRectF tile = QRectF(rect()).adjusted(side, 2, -side, -2);
    const QColor primary = look::primary(this);
    if (_selected) {
        p.setPen(QPen(look::withOpacity(primary, 0.30), 1));
        p.setBrush(look::withOpacity(primary, 0.12));
        p.drawRoundedRect(tile, 12, 12);
    } else if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(look::withOpacity(look::onSurface(this), 0.05));
        p.drawRoundedRect(tile, 12, 12);
    }
    const QColor color = _locked     ? look::muted(this)
                         : _selected ? primary
                                     : look::withOpacity(look::onSurface(this), 0.85);
    const int iconSize = 22;
    const qreal dpr = devicePixelRatioF();
    const QPixmap pixmap = AppIcons::pixmap(_iconName, color, iconSize, dpr);
    // Expanded at 240 wide, the tile starts at 10 and the icon at 22. Collapsed at 90 wide, the
    // centre is 45 and the icon starts at 34.
    const int iconX = _expanded ? int(tile.left()) + 12 : int(tile.center().x()) - iconSize / 2;
    const int iconY = int(tile.center().y()) - iconSize / 2;
    p.drawPixmap(iconX, iconY, pixmap);
    if (_expanded) {
        QFont font = this->font();
        font.setPixelSize(_selected ? 15 : 14);
        font.setWeight(QFont::DemiBold);
        p.setFont(font);
        p.setPen(color);
        // Text starts 12 pixels after the icon and ends 8 before the tile's edge: at 240 wide it
        // runs from 56 to 222. Longer labels are cut with an ellipsis, and the tooltip has them
        // whole.
        const QRectF textRect(iconX + iconSize + 12, tile.top(), tile.right() - (iconX + iconSize + 12) - 8,
                              tile.height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(textRect.width())));
    }
    if (_locked) {
        p.setOpacity(1.0);
        const qreal r = 8;
        // Collapsed, the badge moves 4 pixels past the tile's edge to cover less of the icon. At
        // 90 wide its centre is 80 and it ends at 88, still inside the widget.
        const QPointF centre(_expanded ? tile.right() - r : tile.right() + 4 - r, tile.top() + r);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(look::error(this));
        p.drawEllipse(centre, r, r);
        p.drawPixmap(QPointF(centre.x() - 4.5, centre.y() - 4.5),
                     AppIcons::pixmap(QStringLiteral("lock"), Qt::white, 9, dpr));
    }
}

#include "moc_sidebar_tile.cpp"
