/*
 * Draws a round button whose icon, colour and red badge follow the size of the visible-notices
 * list. Each refresh reads the list through `_ref`, stores its size in `_count` and asks for a
 * repaint; painting then works from `_count` alone. A click hands both provider handles to the
 * notice panel, which lists the same notices the badge counts.
 */
#include "presentation/screens/widgets/home/notification_bell.h"

#include "core/providers/provider_ref.h"
#include "presentation/providers/notifications/notification_providers.h"
#include "presentation/screens/widgets/home/notification_center.h"
#include "presentation/widgets/common/app_icons.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

NotificationBell::NotificationBell(const HomeScreenDeps& deps, QWidget* parent)
    : QToolButton(parent),
      _visible(deps.visibleNotifications),
      _dismissed(deps.notificationCenterDismissed),
      _ref(new ProviderRef(this, [this] { refresh(); })) {
    setObjectName(QStringLiteral("notificationBell"));
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Notificaciones"));
    setIconSize(QSize(24, 24));
    setStyleSheet(QStringLiteral("QToolButton { background: white; border: none; border-radius: 22px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);
    // The returned task is dropped on purpose of nothing waiting here: the coroutine keeps running
    // by itself until the panel closes.
    connect(this, &QToolButton::clicked, this, [this] { showNotificationCenter(this, _visible, _dismissed); });
    refresh();
}

// Deleted in the destructor body, while `_visible` and the widget base still exist, so the
// callback into `refresh` ends before they do.
NotificationBell::~NotificationBell() { delete _ref; }

// Zero and negative counts give an empty text, which `paintEvent` takes as "no badge"; 9 gives "9"
// and 10 gives "9+".
QString NotificationBell::badgeText(int count) {
    if (count <= 0) return {};
    return count > 9 ? QStringLiteral("9+") : QString::number(count);
}

void NotificationBell::refresh() {
    _count = int(_ref->watch(_visible).state().size());
    setIcon(_count > 0 ? AppIcons::icon(QStringLiteral("notifications"), QColor(0x5E, 0x35, 0xB1))
                       : AppIcons::icon(QStringLiteral("notifications_none"), QColor(0x60, 0x7D, 0x8B)));
    setProperty("badge", badgeText(_count));
    update();
}

void NotificationBell::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    const QString badge = badgeText(_count);
    if (badge.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    // At least as wide as it is high, so a narrow digit sits in a circle: a 6 px text needs 14 and
    // gets 16, a 13 px text gets 21.
    const int width = std::max(16, painter.fontMetrics().horizontalAdvance(badge) + 8);
    const QRect box(this->width() - width, 0, width, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, badge);
}

#include "moc_notification_bell.cpp"
