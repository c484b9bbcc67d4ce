#pragma once
// The frame of every shell page: the sidebar, the page beside it and the
// countdown of a temporary administrator session floating on top.

#include "presentation/layouts/main_layout_deps.h"
#include "presentation/providers/auth/auth_state.h"

#include <QWidget>
#include <optional>

class AdminSessionBanner;
class Sidebar;

class MainLayout : public QWidget {
    Q_OBJECT
public:
    MainLayout(MainLayoutDeps deps, QWidget* pageArea, QWidget* parent = nullptr);

    Sidebar& sidebar() const { return *_sidebar; }
    bool sidebarExpanded() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyExpansion();
    void onAdminSessionEnded();
    void placeBanner();

    MainLayoutDeps _deps;
    Sidebar* _sidebar;
    AdminSessionBanner* _banner;
    std::optional<bool> _userChoice;
    AuthState _previous;
};
