#pragma once
// The user list of the users page: a header line and one row per account
// with its role, state badge and the edit and delete controls, each gated.
// (UsersTable names the stored table.)

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/user_model.h"
#include "presentation/providers/auth/auth_state.h"

#include <QWidget>
#include <functional>
#include <vector>

class AsyncStateView;
class QVBoxLayout;

class UsersTableView : public QWidget {
    Q_OBJECT
public:
    using Users = AsyncValue<std::vector<UserWithRoleModel>>;

    UsersTableView(const StateNotifier<AuthState>& session, std::function<void(const UserModel&)> onEdit,
                   std::function<void(const UserModel&)> onDelete, QWidget* parent = nullptr);

    void showUsers(const Users& users);

private:
    void addHeader(QVBoxLayout* column, QWidget* face);
    QWidget* row(const UserWithRoleModel& entry, int index);

    const StateNotifier<AuthState>& _session;
    std::function<void(const UserModel&)> _onEdit;
    std::function<void(const UserModel&)> _onDelete;
    AsyncStateView* _state;
    QWidget* _data = nullptr;  // the rows of the list shown, built for it
};
