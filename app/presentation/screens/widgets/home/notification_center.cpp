/*
 * Builds the notice side sheet and keeps its cards in step with the visible-notices provider. The
 * constructor lays out the fixed parts once; `rebuild` then refills only the list, with one card
 * per notice or an empty message. Buttons that remove notices write to the other provider,
 * `_dismissed`, and do not touch the cards, so the list changes through `_ref` calling `rebuild`
 * again. A card's action closes the sheet before it opens the notice's route.
 */
#include "presentation/screens/widgets/home/notification_center.h"

#include "config/router/app_router.h"
#include "core/design/app_tone.h"
#include "core/providers/provider_ref.h"
#include "presentation/app_root.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/notifications/notification_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/side_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Does nothing when the notice has no route or when no `AppRoot` is found from `context`, so
// callers need not check either.
void openNoticeRoute(const QWidget* context, const AppNotificationModel& notice) {
    if (!notice.route) return;
    if (AppRoot* root = AppRoot::of(context)) root->router().push(*notice.route);
}

// `_list` and `_clearAll` are created here and used by `rebuild`, which is why its first call is
// the last statement. The callback given to `_ref` uses them too, so neither may be dropped or
// made later.
NotificationCenterPanel::NotificationCenterPanel(ProviderHandle<VisibleNotificationsNotifier> visible,
                                                 ProviderHandle<NotificationCenterNotifier> dismissed, QWidget* parent)
    : SurfacePanel(0, parent),
      _visible(visible),
      _dismissed(dismissed),
      _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("notificationCenter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* bell = new QLabel(this);
    bell->setPixmap(AppIcons::pixmap(QStringLiteral("notifications"), look::primary(this), 24, devicePixelRatioF()));
    head->addWidget(bell);
    auto* title = new QLabel(QStringLiteral("Notificaciones"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    head->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("notificationCenterClose"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Cerrar"));
    close->setIcon(AppIcons::icon(QStringLiteral("close"), look::onSurface(this)));
    // The layer is looked up at the click, not stored, because the panel is constructed before it
    // is placed in a sheet.
    connect(close, &QToolButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->dismiss();
    });
    head->addWidget(close);
    column->addLayout(head);
    auto* clearAll = new QPushButton(QStringLiteral("Borrar todas"), this);
    clearAll->setObjectName(QStringLiteral("notificationClearAll"));
    clearAll->setFlat(true);
    clearAll->setIcon(AppIcons::icon(QStringLiteral("done_all"), look::primary(this)));
    // The ids are collected first, so the loop over the provider's list has ended before
    // `dismissAll` can change that list.
    connect(clearAll, &QPushButton::clicked, this, [this] {
        QStringList ids;
        for (const AppNotificationModel& notice : _visible->state()) ids << notice.id;
        _dismissed->dismissAll(ids);
    });
    _clearAll = clearAll;
    column->addWidget(clearAll, 0, Qt::AlignLeft);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    setAppTone(divider, AppTone::border);
    column->addWidget(divider);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because `setWidget` below makes the scroll area its owner. `_list`
    // is this widget's layout, so cards are parented to it through `_list->parentWidget()`.
    auto* holder = new QWidget;
    _list = new QVBoxLayout(holder);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(10);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    auto* bottom = new QPushButton(QStringLiteral("Cerrar"), this);
    bottom->setObjectName(QStringLiteral("notificationCenterBottomClose"));
    bottom->setProperty("appButton", QStringLiteral("outlined"));
    bottom->setMinimumHeight(44);
    connect(bottom, &QPushButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->dismiss();
    });
    column->addWidget(bottom);
    rebuild();
}

// Ends the subscription while the widgets and handles that `rebuild` uses are still there.
NotificationCenterPanel::~NotificationCenterPanel() { delete _ref; }

// Throws away the whole content and builds it again from the current state; nothing is kept
// between runs, so a card must hold no state of its own.
void NotificationCenterPanel::rebuild() {
    const QList<AppNotificationModel>& notices = _ref->watch(_visible).state();
    // A removed card may contain the very button whose click led here, so it is deleted later,
    // from the event loop. Until then it would still be painted over the new content, hence the
    // `hide`. `takeAt` hands over the layout item, which must be deleted separately; stretches are
    // items without a widget.
    while (QLayoutItem* item = _list->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    _clearAll->setVisible(!notices.isEmpty());
    QWidget* holder = _list->parentWidget();
    if (notices.isEmpty()) {
        auto* empty = new QWidget(holder);
        empty->setObjectName(QStringLiteral("notificationCenterEmpty"));
        auto* column = new QVBoxLayout(empty);
        auto* icon = new QLabel(empty);
        icon->setPixmap(
            AppIcons::pixmap(QStringLiteral("notifications_off"), look::muted(this), 48, devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
        auto* text = new QLabel(QStringLiteral("No tienes notificaciones"), empty);
        text->setAlignment(Qt::AlignCenter);
        setAppTone(text, AppTone::muted);
        column->addWidget(text);
        // Equal stretches above and below centre the message vertically.
        _list->addStretch();
        _list->addWidget(empty);
        _list->addStretch();
        return;
    }
    for (const AppNotificationModel& notice : notices) _list->addWidget(card(notice));
    // Takes up the spare height, so a few cards stay at the top at their natural size.
    _list->addStretch();
}

// Builds one card as a child of the list's holder; `rebuild` puts it in the layout. The reference
// is valid only during the call, so the click handlers below keep copies of what they need.
QWidget* NotificationCenterPanel::card(const AppNotificationModel& notice) {
    auto* box = new QFrame(_list->parentWidget());
    box->setObjectName(QStringLiteral("notificationCard"));
    box->setProperty("noticeId", notice.id);
    // The id selector limits the border to the frame itself; labels are frames too and would
    // otherwise draw it as well. `HexArgb` is needed to carry the opacity, since a plain `name()`
    // drops the alpha.
    box->setStyleSheet(
        QStringLiteral("#notificationCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(look::withOpacity(notice.color, 0.06).name(QColor::HexArgb),
                 look::withOpacity(notice.color, 0.25).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(10);
    auto* icon = new QLabel(box);
    icon->setPixmap(AppIcons::pixmap(notice.icon, notice.color, 24, devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(notice.title, box);
    title->setStyleSheet(QStringLiteral("font-weight: 700;"));
    texts->addWidget(title);
    auto* message = new QLabel(notice.message, box);
    message->setWordWrap(true);
    setAppTone(message, AppTone::muted);
    texts->addWidget(message);
    // Without a route there is nowhere to go, so the card gets no action button. A route without a
    // label of its own shows "Ver".
    if (notice.route) {
        auto* action = new QPushButton(notice.actionLabel.value_or(QStringLiteral("Ver")), box);
        action->setObjectName(QStringLiteral("notificationCardAction"));
        action->setFlat(true);
        action->setCursor(Qt::PointingHandCursor);
        action->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-decoration: underline; border: none; "
                                             "text-align: left; padding: 0; }")
                                  .arg(notice.color.name()));
        connect(action, &QPushButton::clicked, this, [this, notice] { handleAction(notice); });
        texts->addWidget(action, 0, Qt::AlignLeft);
    }
    row->addLayout(texts, 1);
    auto* remove = new QToolButton(box);
    remove->setObjectName(QStringLiteral("notificationCardRemove"));
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Eliminar"));
    remove->setIcon(AppIcons::icon(QStringLiteral("close"), look::muted(this)));
    const QString id = notice.id;
    // Only the provider is told; the card goes away when the visible list changes and `rebuild`
    // runs.
    connect(remove, &QToolButton::clicked, this, [this, id] { _dismissed->dismiss(id); });
    row->addWidget(remove, 0, Qt::AlignTop);
    return box;
}

// The root is found before the dismissal, as the lookup starts from this panel and needs it still
// in its window.
void NotificationCenterPanel::handleAction(const AppNotificationModel& notice) {
    // The panel closes first; the route then opens over the dashboard.
    AppRoot* root = AppRoot::of(this);
    if (auto* layer = DialogLayer::of(this)) layer->dismiss();
    if (root && notice.route) root->router().push(*notice.route);
}

// The handles are taken by value, so the coroutine has its own copies while it is suspended. It
// resumes once the sheet's task is done and drops the result, since removals have already gone to
// the provider.
QCoro::Task<void> showNotificationCenter(QWidget* context, ProviderHandle<VisibleNotificationsNotifier> visible,
                                         ProviderHandle<NotificationCenterNotifier> dismissed) {
    SideSheetOptions options;
    options.width = SideSheetOptions::fixedWidth(NotificationCenterPanel::kWidth);
    options.barrierOpacity = 0.25;
    options.slide = std::chrono::milliseconds(250);
    QCoro::Task<QVariant> shown = SideSheet::present(context, new NotificationCenterPanel(visible, dismissed), options);
    co_await std::move(shown);
}

#include "moc_notification_center.cpp"
