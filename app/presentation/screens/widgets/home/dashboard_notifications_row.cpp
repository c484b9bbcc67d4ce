/*
 * Lists the notices that were not closed as coloured cards, with the bell beside the first. A
 * card's close button adds the notice's id to the shared set of closed ids; the row watches that
 * set and the notices, and rebuilds itself from both. The notice itself is not removed, only its
 * banner.
 */
#include "presentation/screens/widgets/home/dashboard_notifications_row.h"

#include "core/providers/provider_ref.h"
#include "presentation/providers/notifications/notification_providers.h"
#include "presentation/screens/widgets/home/notification_bell.h"
#include "presentation/screens/widgets/home/notification_center.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps the order of the notices, which decides the one that shares its line with the bell. Closed
// ids without a matching notice have no effect.
QList<AppNotificationModel> banners(const QList<AppNotificationModel>& visible, const QSet<QString>& hidden) {
    QList<AppNotificationModel> shown;
    for (const AppNotificationModel& notice : visible)
        if (!hidden.contains(notice.id)) shown << notice;
    return shown;
}

// Takes the handle by value, so the card's handlers depend on neither the row nor its _deps.
QWidget* bannerCard(ProviderHandle<StateHolder<QSet<QString>>> dismissed, const AppNotificationModel& notice,
                    QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("notificationBanner"));
    box->setProperty("noticeId", notice.id);
    box->setStyleSheet(QStringLiteral("#notificationBanner { background: %1; border: 1px solid %2; "
                                      "border-radius: 12px; }")
                           .arg(look::withOpacity(notice.color, 0.08).name(QColor::HexArgb),
                                look::withOpacity(notice.color, 0.30).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 6, 6, 6);
    row->setSpacing(10);
    auto* icon = new QLabel(box);
    icon->setPixmap(AppIcons::pixmap(notice.icon, notice.color, 20, box->devicePixelRatioF()));
    row->addWidget(icon);
    auto* message = new QLabel(box);
    message->setObjectName(QStringLiteral("notificationBannerText"));
    message->setText(notice.message);
    message->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(notice.color.name()));
    message->setMinimumWidth(40);
    // The Ignored policy keeps a long message from widening the window: the label takes the room
    // that is left, down to 40 pixels, and the tooltip holds the full text.
    message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    message->setToolTip(notice.message);
    row->addWidget(message, 1);
    if (notice.route) {
        auto* action = new QPushButton(notice.actionLabel.value_or(QStringLiteral("Ver")), box);
        action->setObjectName(QStringLiteral("notificationBannerAction"));
        action->setCursor(Qt::PointingHandCursor);
        action->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                             "border-radius: 8px; padding: 4px 12px; font-weight: 700; }")
                                  .arg(notice.color.name()));
        // The notice is captured by copy because the list it comes from is local to rebuild().
        // With the card as context, the connection ends when the card is destroyed.
        QObject::connect(action, &QPushButton::clicked, box, [box, notice] { openNoticeRoute(box, notice); });
        row->addWidget(action);
    }
    auto* close = new QToolButton(box);
    close->setObjectName(QStringLiteral("notificationBannerClose"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Cerrar (sigue en notificaciones)"));
    close->setIcon(AppIcons::icon(QStringLiteral("close"), notice.color));
    const QString id = notice.id;
    QObject::connect(close, &QToolButton::clicked, box, [dismissed, id] {
        StateHolder<QSet<QString>>& hidden = dismissed.get();
        // Works on a copy and hands it to set(), so that the change goes through the holder and
        // its watchers. Their rebuild may discard this very card during the click, so nothing of
        // the card is used afterwards.
        QSet<QString> next = hidden.state();
        next.insert(id);
        hidden.set(next);
    });
    row->addWidget(close);
    return box;
}

}  // namespace

DashboardNotificationsRow::DashboardNotificationsRow(HomeScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("DashboardNotificationsRow"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 12);
    _column->setSpacing(8);
    rebuild();
}

// Removes the ref while the members that rebuild() uses are still alive.
DashboardNotificationsRow::~DashboardNotificationsRow() { delete _ref; }

// Reads without subscribing, so a caller that must follow changes has to watch both providers
// itself, as DashboardHeader::rebuild() does.
bool DashboardNotificationsRow::hasBanners(const HomeScreenDeps& deps) {
    return !banners(deps.visibleNotifications->state(), deps.bannerDismissedIds->state()).isEmpty();
}

void DashboardNotificationsRow::rebuild() {
    const QList<AppNotificationModel> shown =
        banners(_ref->watch(_deps.visibleNotifications).state(), _ref->watch(_deps.bannerDismissedIds).state());
    // takeAt() hands over the layout item but not its widget, which stays a child of this row and
    // must be removed separately. Hiding comes first because deleteLater() is deferred and the
    // click being handled may belong to one of these cards.
    while (QLayoutItem* item = _column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // The first line is a nested layout, so its widgets are reached one level down. A
            // stretch has no widget and only its item is deleted.
            while (QLayoutItem* child = inner->takeAt(0)) {
                if (child->widget()) {
                    child->widget()->hide();
                    child->widget()->deleteLater();
                }
                delete child;
            }
        }
        delete item;
    }
    auto* first = new QHBoxLayout;
    first->setSpacing(12);
    // With no banner left, the stretch holds the bell at the right edge.
    if (shown.isEmpty())
        first->addStretch();
    else
        first->addWidget(bannerCard(_deps.bannerDismissedIds, shown.first(), this), 1);
    first->addWidget(new NotificationBell(_deps, this));
    _column->addLayout(first);
    // Starts at 1 because the first banner is already placed: of three, the second and third get
    // full-width lines below.
    for (qsizetype i = 1; i < shown.size(); ++i)
        _column->addWidget(bannerCard(_deps.bannerDismissedIds, shown[i], this));
}

#include "moc_dashboard_notifications_row.cpp"
