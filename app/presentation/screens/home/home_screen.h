#pragma once
// The page of "/inicio": the dashboard of the open register, and the place
// where the program asks for a login, whenever it is entered with nobody
// logged in and when a support session ends. The support session's banner
// and the support button stand above the dashboard.

#include "presentation/providers/auth/auth_state.h"
#include "presentation/screens/home/home_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>

class AppContext;
class SupportFab;
class SupportSessionBanner;

class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(HomeScreenDeps deps, QWidget* parent = nullptr);

    // Opens the login dialog over the window, the page behind it blurred.
    static QCoro::Task<void> showLoginDialog(QWidget* context, AppContext& providers);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> firstAppearance();
    QCoro::Task<void> onSupportSessionEnded();

    HomeScreenDeps _deps;
    SupportSessionBanner* _banner;
    SupportFab* _fab;
    AuthState _previous;
    bool _appeared = false;
};

// The dashboard column: header, summary and the open register's sales.
QWidget* buildMainContent(const HomeScreenDeps& deps, QWidget* parent);
