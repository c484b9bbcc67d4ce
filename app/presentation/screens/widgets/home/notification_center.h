#pragma once
// The notice panel at the right edge: every notice not removed for good,
// each with its action and a button that removes it for good.

#include "core/providers/provider_handle.h"
#include "presentation/providers/notifications/app_notification_model.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>

class NotificationCenterNotifier;
class VisibleNotificationsNotifier;
class ProviderRef;
class QVBoxLayout;

class NotificationCenterPanel : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;

    NotificationCenterPanel(ProviderHandle<VisibleNotificationsNotifier> visible,
                            ProviderHandle<NotificationCenterNotifier> dismissed, QWidget* parent = nullptr);
    ~NotificationCenterPanel() override;

private:
    void rebuild();
    QWidget* card(const AppNotificationModel& notice);
    void handleAction(const AppNotificationModel& notice);

    ProviderHandle<VisibleNotificationsNotifier> _visible;
    ProviderHandle<NotificationCenterNotifier> _dismissed;
    ProviderRef* _ref;
    QWidget* _clearAll;
    QVBoxLayout* _list;
};

// Opens the panel over the window of `context`; returns when it closes.
QCoro::Task<void> showNotificationCenter(QWidget* context, ProviderHandle<VisibleNotificationsNotifier> visible,
                                         ProviderHandle<NotificationCenterNotifier> dismissed);

// Opens a notice's route over the current page (going back returns to it).
void openNoticeRoute(const QWidget* context, const AppNotificationModel& notice);
