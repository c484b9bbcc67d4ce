#pragma once
// The user list of the administration screens, with the writes after which
// it is read again.

#include "core/state/list_notifier.h"
#include "domain/models/user_model.h"

#include <QFuture>

class UserRepository;

class UserNotifier final : public ListNotifier<UserWithRoleModel> {
public:
    // Starts in loading; the provider asks for the first load.
    explicit UserNotifier(UserRepository& repository) : _repository(repository) {}

    void loadUsers();
    // A failed write is thrown to the caller and the list is not read again.
    void deleteUser(qint64 userId);
    void updateAdminPassword(const QString& password);
    // Whether the administrator's stored password is `password`. The bcrypt
    // check runs on a worker thread; false without the account or with a
    // stored value that is not a bcrypt hash.
    QFuture<bool> adminPasswordIs(const QString& password);

private:
    UserRepository& _repository;
};
