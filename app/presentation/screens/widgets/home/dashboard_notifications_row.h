#pragma once
// The notices' banners above the dashboard title, the bell at the right of
// the first; a banner closed here comes back at the next start.

#include "presentation/screens/home/home_screen_deps.h"

#include <QWidget>

class ProviderRef;
class QVBoxLayout;

class DashboardNotificationsRow : public QWidget {
    Q_OBJECT
public:
    explicit DashboardNotificationsRow(HomeScreenDeps deps, QWidget* parent = nullptr);
    ~DashboardNotificationsRow() override;

    // Whether any banner is to be shown.
    static bool hasBanners(const HomeScreenDeps& deps);

private:
    void rebuild();

    HomeScreenDeps _deps;
    ProviderRef* _ref;
    QVBoxLayout* _column;
};
