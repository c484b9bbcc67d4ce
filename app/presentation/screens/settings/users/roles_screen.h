#pragma once
// The page of "/ajustes/roles": the roles as cards, and the role editor to
// add or change one and to grant its permissions.

#include "presentation/screens/settings/users/users_screen_deps.h"

#include <QWidget>

class AsyncStateView;
class QVBoxLayout;

class RolesScreen : public QWidget {
    Q_OBJECT
public:
    explicit RolesScreen(const UsersScreenDeps& deps, QWidget* parent = nullptr);

private:
    void showRoles();

    UsersScreenDeps _deps;
    AsyncStateView* _state;
    QWidget* _list;
    QVBoxLayout* _listLayout;
};
