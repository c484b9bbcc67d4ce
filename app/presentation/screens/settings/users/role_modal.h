#pragma once
// The role editor in a side sheet: name, description and the way to the
// role's permissions. Only "Guardar rol"/"Guardar cambios" writes.

#include "domain/models/role_model.h"
#include "presentation/screens/settings/users/users_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>
#include <optional>

class QLineEdit;

class RoleModalContent : public QWidget {
    Q_OBJECT
public:
    RoleModalContent(const UsersScreenDeps& deps, bool isEdit, std::optional<RoleModel> role,
                     QWidget* parent = nullptr);

private:
    void saveRole();
    QCoro::Task<void> assignPermissions();

    UsersScreenDeps _deps;
    bool _isEdit;
    std::optional<RoleModel> _role;
    QLineEdit* _nameController;
    QLineEdit* _descController;
};

// Opens the editor over the window of `context`; completes when it closes.
QCoro::Task<void> showRoleModal(QWidget* context, UsersScreenDeps deps, bool isEdit = false,
                                std::optional<RoleModel> role = std::nullopt);
