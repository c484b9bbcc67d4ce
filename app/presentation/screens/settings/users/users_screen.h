#pragma once
// The page of "/ajustes/usuarios": every account with its role and state,
// the user editor to add or change one, and the way to the roles page.

#include "domain/models/user_model.h"
#include "presentation/providers/auth/auth_state.h"
#include "presentation/screens/settings/users/users_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>

class UsersTableView;

class UsersScreen : public QWidget {
    Q_OBJECT
public:
    explicit UsersScreen(const UsersScreenDeps& deps, QWidget* parent = nullptr);

    // Only the administrator account itself, or a borrowed administrator
    // session, may open the protected account.
    static bool mayEditAccount(const AuthState& session, const UserModel& account);

private:
    QCoro::Task<void> _openAddModal();
    QCoro::Task<void> _openEditModal(UserModel user);
    QCoro::Task<void> _confirmDelete(UserModel user);

    UsersScreenDeps _deps;
    UsersTableView* _table;
};
