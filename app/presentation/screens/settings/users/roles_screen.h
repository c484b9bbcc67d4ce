#pragma once
// The page of "/ajustes/roles": the roles as cards, and the role editor to
// add or change one and to grant its permissions.

#include <QWidget>

class AppContext;
class AsyncStateView;
class QVBoxLayout;

class RolesScreen : public QWidget {
    Q_OBJECT
public:
    explicit RolesScreen(AppContext& providers, QWidget* parent = nullptr);

private:
    void showRoles();

    AppContext& _providers;
    AsyncStateView* _state;
    QWidget* _list;
    QVBoxLayout* _listLayout;
};
