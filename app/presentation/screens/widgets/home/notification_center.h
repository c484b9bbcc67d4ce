#pragma once
// The notice panel at the right edge: every notice not removed for good,
// each with its action and a button that removes it for good.

#include "presentation/providers/notifications/app_notification_model.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>

class AppContext;
class ProviderRef;
class QVBoxLayout;

class NotificationCenterPanel : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;

    explicit NotificationCenterPanel(AppContext& providers, QWidget* parent = nullptr);
    ~NotificationCenterPanel() override;

private:
    void rebuild();
    QWidget* card(const AppNotificationModel& notice);
    void handleAction(const AppNotificationModel& notice);

    AppContext& _providers;
    ProviderRef* _ref;
    QWidget* _clearAll;
    QVBoxLayout* _list;
};

// Opens the panel over the window of `context`; returns when it closes.
QCoro::Task<void> showNotificationCenter(QWidget* context, AppContext& providers);

// Opens a notice's route over the current page (going back returns to it).
void openNoticeRoute(const QWidget* context, const AppNotificationModel& notice);
