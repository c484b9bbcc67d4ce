#pragma once
// The notices' banners above the dashboard title, the bell at the right of
// the first; a banner closed here comes back at the next start.

#include <QWidget>

class AppContext;
class ProviderRef;
class QVBoxLayout;

class DashboardNotificationsRow : public QWidget {
    Q_OBJECT
public:
    explicit DashboardNotificationsRow(AppContext& providers, QWidget* parent = nullptr);
    ~DashboardNotificationsRow() override;

    // Whether any banner is to be shown.
    static bool hasBanners(AppContext& providers);

private:
    void rebuild();

    AppContext& _providers;
    ProviderRef* _ref;
    QVBoxLayout* _column;
};
