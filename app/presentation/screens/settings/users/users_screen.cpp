/*
 * Lays out the users page: a header with the back arrow, the way to the roles page and the add
 * button, over a card holding the account table. The table is redrawn from the state of the users
 * notifier each time that reports a change. Clicks on a row come back through two callbacks, which
 * start the edit and delete coroutines. Those wait for a side sheet or a dialog, so they check
 * that the screen still exists before touching it again. Adding and editing reload the list
 * afterwards, while a deletion goes through the account service.
 */
#include "presentation/screens/settings/users/users_screen.h"

#include "config/router/app_router.h"
#include "domain/models/user_model.h"
#include "infrastructure/services/users/user_account_service.h"
#include "presentation/app_root.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_notifier.h"
#include "presentation/providers/users/user_notifier.h"
#include "presentation/screens/settings/users/editor_parts.h"
#include "presentation/screens/settings/users/user_modal.h"
#include "presentation/screens/settings/users/users_table_view.h"
#include "presentation/screens/widgets/security/key_unlock.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_card.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/permission_gate.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

UsersScreen::UsersScreen(const UsersScreenDeps& deps, QWidget* parent) : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("UsersScreen"));
    AuthNotifier& session = _deps.auth.get();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(20);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("UsersHeader"));
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(editor_parts::backArrow(this, QStringLiteral("/ajustes")));
    line->addWidget(editor_parts::pageTitle(this, QStringLiteral("Usuarios")));
    line->addStretch();
    // The button's own handler is empty because the action belongs to the PermissionGate below.
    // Putting the navigation here too would let a click go round the permission check.
    auto* roles = new AppButton(
        QStringLiteral("Roles y permisos"), [] {}, AppButtonVariant::secondary,
        AppIcons::icon(QStringLiteral("admin_panel_settings"), look::primary(this)), header);
    roles->setObjectName(QStringLiteral("usersRoles"));
    roles->setMinimumWidth(190);
    new PermissionGate(
        roles, session, QStringLiteral("roles.gestionar"),
        [this] {
            // Without an AppRoot above this widget there is no router, and the click does nothing.
            if (AppRoot* root = AppRoot::of(this)) root->router().go(QStringLiteral("/ajustes/roles"));
        },
        PermissionGate::Look::padlock);
    line->addWidget(roles);
    auto* add = new AppButton(
        QStringLiteral("Agregar usuario"), [] {}, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("add"), look::onPrimary(this)), header);
    add->setObjectName(QStringLiteral("usersAdd"));
    add->setMinimumWidth(190);
    new PermissionGate(add, session, QStringLiteral("usuarios.crear"), [this] { _openAddModal(); });
    line->addWidget(add);
    column->addWidget(header);

    _table = new UsersTableView(
        session, [this](const UserModel& user) { _openEditModal(user); },
        [this](const UserModel& user) { _confirmDelete(user); });
    auto* card = new AppCard(_table, this);
    column->addWidget(card, 1);

    UserNotifier& users = _deps.users.get();
    // With `this` as the context object the connection ends with the screen, so the lambda never
    // runs on a destroyed table.
    connect(&users, &NotifierBase::changed, this, [this, &users] { _table->showUsers(users.state()); });
    // The signal reports later changes only; this call shows what the notifier already holds.
    _table->showUsers(users.state());
}

// An unprotected account passes without a look at the session. For the protected one somebody must
// be signed in, and then one of three things is enough: adminSessionUntil is set, the user is the
// protected account, or the user counts as an admin account. The permission to edit at all is a
// separate matter, asked by the gates in the table rows.
bool UsersScreen::mayEditAccount(const AuthState& session, const UserModel& account) {
    if (!isProtectedAccount(account)) return true;
    if (!session.user) return false;
    return session.adminSessionUntil.has_value() || isProtectedAccount(*session.user) || isAdminAccount(*session.user);
}

QCoro::Task<void> UsersScreen::_openAddModal() {
    QPointer<UsersScreen> self(this);
    auto shown = showUserModal(this, _deps, false);
    co_await std::move(shown);
    // Runs however the sheet was closed, saved or not. The screen may have been destroyed during
    // the wait, and then `_deps` is gone with it.
    if (self) _deps.users->loadUsers();
}

QCoro::Task<void> UsersScreen::_openEditModal(UserModel user) {
    // The gate on the row asks only for "usuarios.editar". This second check reads the session as
    // it is at the click, so a change since the row was built counts.
    if (!mayEditAccount(_deps.auth->state(), user)) {
        PermissionGate::showDenied(this);
        co_return;
    }
    QPointer<UsersScreen> self(this);
    auto shown = showUserModal(this, _deps, true, user.username);
    co_await std::move(shown);
    if (self) _deps.users->loadUsers();
}

// The account is taken by value: the caller's object lives in a row's lambda, and the row can be
// rebuilt while the dialog is open, yet the id is still needed after the wait.
QCoro::Task<void> UsersScreen::_confirmDelete(UserModel user) {
    QPointer<UsersScreen> self(this);
    auto* dialog =
        new AppDialog({QStringLiteral("Confirmar eliminación"), QStringLiteral("¿Deseas eliminar este usuario?"),
                       QStringLiteral("Eliminar"), QStringLiteral("Cancelar"),
                       AppIcons::icon(QStringLiteral("delete"), look::error(this)), look::error(this)});
    if (auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("appDialogConfirm")))
        confirm->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; }").arg(look::error(this).name()));
    const std::optional<bool> answer = co_await AppDialog::present(this, dialog);
    // The answer has three states. Both false and an empty optional differ from true, so a dialog
    // closed without a choice deletes nothing.
    if (!self || answer != true) co_return;
    UserAccountService& accounts = _deps.userAccounts.get();
    // The acting user is a parameter because writeOrUnlock supplies it. The lambda captures the
    // handle and the id by copy and no `this`, so it does not lean on the screen while a password
    // is awaited. deleteUser runs only if deleteAccount calls the function it is given.
    auto remove = [&accounts, users = _deps.users, id = user.id](const ActingUser& actor) {
        accounts.deleteAccount(actor, id, [&] { users->deleteUser(id); });
    };
    bool removed = false;
    QString failure;
    try {
        auto removing = writeOrUnlock(this, _deps.security, remove);
        removed = co_await std::move(removing);
    } catch (const UserAccountError& error) {
        // The text is kept rather than shown here, since the toast needs the screen and that is
        // checked only after the try block.
        failure = error.message();
    }
    if (!self) co_return;
    if (!failure.isEmpty()) Toast::showMessage(this, failure, ToastKind::error);
    // False without a failure text means the change was not made and there is no error to report,
    // so the method ends silently.
    if (!removed) co_return;
    Toast::showMessage(this, QStringLiteral("Usuario eliminado correctamente"), ToastKind::error);
}

#include "moc_users_screen.cpp"
