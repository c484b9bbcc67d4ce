#pragma once
// The user editor in a side sheet: name, password, role and active switch,
// and a read-only look at what the chosen role grants. Only the save writes.
// The protected account keeps its name and stays active: both show read-only;
// a support session cannot change its password either.

#include "domain/models/user_model.h"
#include "presentation/screens/settings/users/users_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>
#include <optional>

class AsyncStateView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class UserModalContent : public QWidget {
    Q_OBJECT
public:
    // What an edited account's password field shows; saved as it is, the
    // stored password stays.
    static constexpr const char16_t* kPasswordPlaceholder = u"••••••";

    UserModalContent(const UsersScreenDeps& deps, bool isEdit, std::optional<QString> userName,
                     QWidget* parent = nullptr);

private:
    void loadAccount(const QString& userName);
    void showRoles();
    void onPasswordEdited(const QString& text);
    void showPasswordError(const QString& error);
    QCoro::Task<void> saveUser();
    QCoro::Task<void> showPermissions();
    std::optional<qint64> selectedRole() const;

    UsersScreenDeps _deps;
    bool _isEdit;
    QLineEdit* _nameController;
    QLineEdit* _passController;
    QLabel* _passwordError;
    QComboBox* _roles;
    AsyncStateView* _roleState;
    AsyncStateView* _permissionsState;
    QCheckBox* _active;
    std::optional<qint64> _selectedRoleId;
    std::optional<qint64> _editedId;
    bool _protectedAccount = false;
    // The protected account opened by a support session: its password stays.
    bool _passwordLocked = false;
    bool _saving = false;  // a refused save waits for the administrator's password
};

// Opens the editor over the window of `context`; completes when it closes.
QCoro::Task<void> showUserModal(QWidget* context, UsersScreenDeps deps, bool isEdit,
                                std::optional<QString> userName = std::nullopt);
