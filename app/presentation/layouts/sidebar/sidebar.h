#pragma once
// The collapsible sidebar: header, the nine entries opened or locked by the
// session's keys, change of user and exit.

#include "presentation/layouts/main_layout_deps.h"
#include "presentation/providers/auth/auth_state.h"

#include <qcoro/qcorotask.h>
#include <QFrame>
#include <functional>

class QLabel;
class QToolButton;
class SidebarTile;

class Sidebar : public QFrame {
    Q_OBJECT
public:
    Sidebar(MainLayoutDeps deps, std::function<void()> toggle, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return _expanded; }
    int selectedIndex() const { return _selected; }
    QList<SidebarTile*> tiles() const { return _tiles; }

    // Entry at `index` open for `state`: no keys, or any one of them passes.
    static bool isOpen(int index, const AuthState& state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Marks the entry of the page at `path`; a path outside the pages keeps the mark.
    void markLocation(const QString& path);
    QCoro::Task<void> tapEntry(int index);
    QCoro::Task<void> changeUser();
    QCoro::Task<void> exitProgram();
    void refresh();

    MainLayoutDeps _deps;
    std::function<void()> _toggle;
    bool _expanded = true;
    int _selected = 0;
    bool _followsRouter = false;
    AuthState _previous;
    QList<SidebarTile*> _tiles;
    QWidget* _title;
    QToolButton* _collapse;
    QToolButton* _expand;
    QLabel* _avatar;
    QLabel* _userName;
    QLabel* _userCaption;
    QLabel* _switchIcon;
    QWidget* _changeUserTile;
    QLabel* _exitLabel;
};
