/*
 * Edits a role in a side sheet. The constructor fills the fields from the role it was given,
 * saveRole writes name and description and closes the sheet, and assignPermissions opens the
 * permission editor for a role that already has an id. Failures show as toasts and leave the sheet
 * open. showRoleModal presents the content and completes when the sheet closes.
 */
#include "presentation/screens/settings/users/role_modal.h"

#include "core/app_error.h"
#include "infrastructure/services/users/user_account_service.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_notifier.h"
#include "presentation/providers/users/role_providers.h"
#include "presentation/screens/settings/users/editor_parts.h"
#include "presentation/screens/settings/users/permission_modal.h"
#include "presentation/screens/settings/users/permission_selection.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/side_sheet.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

RoleModalContent::RoleModalContent(const UsersScreenDeps& deps, bool isEdit, std::optional<RoleModel> role,
                                   QWidget* parent)
    : QWidget(parent), _deps(deps), _isEdit(isEdit), _role(std::move(role)) {
    setObjectName(QStringLiteral("roleModal"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    editor_parts::addTitleRow(column, this, _isEdit ? QStringLiteral("Editar rol") : QStringLiteral("Agregar rol"));
    column->addSpacing(8);
    _nameController = editor_parts::addTextField(column, this, QStringLiteral("Nombre del rol"), "roleName");
    _descController =
        editor_parts::addTextField(column, this, QStringLiteral("Descripción (opcional)"), "roleDescription");
    // Without a role, as when adding, the fields stay blank. A role that has no description shows
    // an empty field.
    if (_role) {
        _nameController->setText(_role->name);
        _descController->setText(_role->description.value_or(QString()));
    }
    column->addSpacing(8);
    auto* permissions =
        editor_parts::outlinedButton(QStringLiteral("Asignar Permisos"), QStringLiteral("lock_open"), this);
    permissions->setObjectName(QStringLiteral("roleAssignPermissions"));
    // A QCoro task starts at once and runs on when the returned object is dropped, so the slot can
    // ignore it.
    connect(permissions, &QPushButton::clicked, this, [this] { assignPermissions(); });
    column->addWidget(permissions);
    column->addStretch();
    auto* save = new AppButton(_isEdit ? QStringLiteral("Guardar cambios") : QStringLiteral("Guardar rol"),
                               [this] { saveRole(); });
    save->setObjectName(QStringLiteral("roleSave"));
    column->addWidget(save);
    setFocusProxy(_nameController);
}

void RoleModalContent::saveRole() {
    // Trimmed before the check, so a name made of blanks counts as missing.
    const QString name = _nameController->text().trimmed();
    const QString description = _descController->text().trimmed();
    if (name.isEmpty()) {
        Toast::showMessage(this, QStringLiteral("El nombre del rol es obligatorio."), ToastKind::error);
        return;
    }
    try {
        // Id 0 marks a role that is not stored yet; assignPermissions turns the same id away.
        const qint64 id = _isEdit && _role ? _role->id : 0;
        // The acting user is read at the moment of saving, not when the sheet was opened.
        _deps.userAccounts->saveRole(_deps.auth->state().actingUser(), {id, name, description});
    } catch (...) {
        // The editor stays open with what was typed.
        Toast::showMessage(this, UserAccountService::roleFailureMessage(std::current_exception()), ToastKind::error);
        return;
    }
    // Only a successful write gets here. The list is reloaded first, and nothing touches this
    // object after the close.
    _deps.roles->loadRoles();
    SideSheet::close(this, true);
}

QCoro::Task<void> RoleModalContent::assignPermissions() {
    if (!_role || _role->id == 0) {
        Toast::showMessage(this, QStringLiteral("Primero guarda el rol antes de asignar permisos."), ToastKind::error);
        co_return;
    }
    // Read from the repositories at each click, so the editor starts from the stored grants.
    PermissionSelection selection;
    try {
        selection = roleSelection(_deps, _role->id);
    } catch (const std::exception& error) {
        Toast::showMessage(this, exceptionMessage(error), ToastKind::error);
        co_return;
    }
    // This widget can be deleted while the permission editor is open. The pointer is then null and
    // the toast is skipped.
    QPointer<RoleModalContent> self(this);
    // Built outside the awaited expression: GCC 12 destroys temporaries of a
    // co_await operand twice.
    PermissionModalInput input{QStringLiteral("rol"), _role->id, std::move(selection), false, std::nullopt};
    auto shown = PermissionModalContent::show(this, _deps, std::move(input));
    const auto saved = co_await std::move(shown);
    if (self && saved)
        Toast::showMessage(self, QStringLiteral("Permisos del rol actualizados correctamente"), ToastKind::success);
}

QCoro::Task<void> showRoleModal(QWidget* context, UsersScreenDeps deps, bool isEdit, std::optional<RoleModel> role) {
    // The result of the sheet is dropped: callers learn that it closed, not whether anything was
    // saved.
    auto shown = SideSheet::present(context, new RoleModalContent(deps, isEdit, std::move(role)));
    co_await std::move(shown);
}

#include "moc_role_modal.cpp"
