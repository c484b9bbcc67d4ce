#pragma once
// The dashboard's bell: the number of notices on a red badge ("9+" above
// nine); a press opens the notice panel.

#include "presentation/screens/home/home_screen_deps.h"

#include <QToolButton>

class ProviderRef;

class NotificationBell : public QToolButton {
    Q_OBJECT
public:
    explicit NotificationBell(const HomeScreenDeps& deps, QWidget* parent = nullptr);
    ~NotificationBell() override;

    int count() const { return _count; }
    // "" for none, the count up to 9, else "9+".
    static QString badgeText(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    ProviderHandle<VisibleNotificationsNotifier> _visible;
    ProviderHandle<NotificationCenterNotifier> _dismissed;
    ProviderRef* _ref;
    int _count = 0;
};
