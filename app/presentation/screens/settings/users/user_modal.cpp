/*
 * Adds or edits a user account in a side sheet. The constructor builds the fields, loads the
 * account when editing, then fills the role list, which is refilled whenever the roles provider
 * changes; _selectedRoleId, not the combo box, keeps the choice across refills. saveUser checks
 * the input, builds the account, writes it through writeOrUnlock, reloads the users and closes the
 * sheet. When editing, a placeholder in the password field stands for "unchanged", and saveUser
 * compares against it.
 */
#include "presentation/screens/settings/users/user_modal.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/design/app_tone.h"
#include "core/password_hasher.h"
#include "domain/models/user_model.h"
#include "infrastructure/services/users/user_account_service.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_notifier.h"
#include "presentation/providers/users/roles_notifier.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/settings/users/editor_parts.h"
#include "presentation/screens/settings/users/permission_modal.h"
#include "presentation/screens/settings/users/permission_selection.h"
#include "presentation/screens/widgets/security/key_unlock.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/side_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Converted once, on first use; the reference stays valid for the rest of the program.
const QString& placeholder() {
    static const QString text = QString::fromUtf16(UserModalContent::kPasswordPlaceholder);
    return text;
}

// The three faces of a part that needs the role list: loading, failed, ready.
AsyncStateView* rolesDependent(QWidget* ready, const char* errorName, QWidget* parent) {
    auto* error = new QLabel(parent);
    error->setObjectName(QLatin1String(errorName));
    error->setWordWrap(true);
    setAppTone(error, AppTone::error);
    // No empty face is given, so showRoles passes false to showData even for an empty role list.
    auto* stack =
        new AsyncStateView({.loading = new BusyIndicator(24, parent), .errorText = error, .data = ready}, parent);
    // One height for every face, so the form does not jump when the state changes.
    stack->setFixedHeight(56);
    return stack;
}

}  // namespace

UserModalContent::UserModalContent(const UsersScreenDeps& deps, bool isEdit, std::optional<QString> userName,
                                   QWidget* parent)
    : QWidget(parent), _deps(deps), _isEdit(isEdit) {
    setObjectName(QStringLiteral("userModal"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    editor_parts::addTitleRow(column, this,
                              _isEdit ? QStringLiteral("Editar usuario") : QStringLiteral("Agregar usuario"));
    column->addSpacing(8);
    _nameController = editor_parts::addTextField(column, this, QStringLiteral("Nombre de usuario"), "userName");

    _passController = editor_parts::addTextField(
        column, this, _isEdit ? QStringLiteral("Nueva contraseña (opcional)") : QStringLiteral("Contraseña"),
        "userPassword");
    _passController->setEchoMode(QLineEdit::Password);
    // Hints only guide an input method such as an on-screen keyboard; onPasswordEdited is what
    // enforces digits.
    _passController->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // textEdited fires for the user's edits only. With textChanged, the placeholder set by
    // loadAccount would itself be filtered as if typed.
    connect(_passController, &QLineEdit::textEdited, this, &UserModalContent::onPasswordEdited);
    _passwordError = new QLabel(this);
    _passwordError->setObjectName(QStringLiteral("userPasswordError"));
    setAppTone(_passwordError, AppTone::error);
    _passwordError->hide();
    column->addWidget(_passwordError);

    editor_parts::addCaption(column, this, QStringLiteral("Rol"));
    _roles = new QComboBox;
    _roles->setObjectName(QStringLiteral("userRole"));
    _roles->setPlaceholderText(QStringLiteral("Seleccionar rol..."));
    _roles->setMinimumHeight(44);
    // activated fires only when the user picks an entry, so clear() and setCurrentIndex() in
    // showRoles leave _selectedRoleId alone.
    connect(_roles, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) _selectedRoleId = _roles->itemData(index).toLongLong();
    });
    _roleState = rolesDependent(_roles, "userRoleError", this);
    column->addWidget(_roleState);

    _active = new QCheckBox(QStringLiteral("Activo"), this);
    _active->setObjectName(QStringLiteral("userActive"));
    _active->setChecked(true);
    column->addWidget(_active);

    auto* permissions = editor_parts::outlinedButton(QStringLiteral("Ver Permisos"), QStringLiteral("lock_open"), this);
    permissions->setObjectName(QStringLiteral("userViewPermissions"));
    connect(permissions, &QPushButton::clicked, this, [this] { showPermissions(); });
    _permissionsState = rolesDependent(permissions, "userPermissionsError", this);
    column->addWidget(_permissionsState);
    column->addStretch();

    auto* save = new AppButton(_isEdit ? QStringLiteral("Guardar cambios") : QStringLiteral("Guardar usuario"),
                               [this] { QCoro::connect(saveUser(), this, [] {}); });
    save->setObjectName(QStringLiteral("userSave"));
    column->addWidget(save);
    setFocusProxy(_nameController);

    connect(&_deps.roles.get(), &NotifierBase::changed, this, &UserModalContent::showRoles);
    // Must run before showRoles, which picks the combo entry from the _selectedRoleId set here.
    if (_isEdit && userName) loadAccount(*userName);
    showRoles();
}

void UserModalContent::loadAccount(const QString& userName) {
    std::optional<UserModel> user;
    std::optional<qint64> role;
    try {
        user = _deps.userRepository->getUserByUsername(userName);
        // _editedId stays unset, and saveUser then returns without writing.
        if (!user) return;
        role = _deps.userAccounts->roleOf(user->id);
    } catch (const std::exception& error) {
        Toast::showMessage(this, exceptionMessage(error), ToastKind::error);
        return;
    }
    // The form is filled only after both reads succeeded, so a failed role lookup does not leave
    // it half filled.
    _editedId = user->id;
    _protectedAccount = isProtectedAccount(*user);
    _nameController->setText(user->username);
    _active->setChecked(user->isActive);
    _selectedRoleId = role;
    // Set by code, so onPasswordEdited does not run and the text stays intact for the comparison
    // in saveUser.
    _passController->setText(placeholder());
    // The administrator account keeps its name and stays active.
    _nameController->setReadOnly(_protectedAccount);
    if (_protectedAccount)
        _nameController->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(look::muted(this).name()));
    _active->setEnabled(!_protectedAccount);
    // Overrides the stored flag set above, so saving writes the account as active.
    if (_protectedAccount) _active->setChecked(true);
    // The support team sees the account but does not take it over.
    _passwordLocked = _protectedAccount && _deps.auth->state().supportSessionUntil.has_value();
    // Read-only covers the field alone; saveUser checks _passwordLocked again before it accepts a
    // new password.
    _passController->setReadOnly(_passwordLocked);
}

void UserModalContent::showRoles() {
    const auto& state = _deps.roles->state();
    const std::vector<RoleModel>* roles = nullptr;
    // Both views follow the same state, so the result of the last one serves for the code after
    // the loop.
    for (AsyncStateView* stack : {_roleState, _permissionsState}) {
        roles = stack->follow(state, QStringLiteral("Error: "));
        if (roles) stack->showData(false);
    }
    if (!roles) return;
    _roles->clear();
    for (const RoleModel& role : *roles) _roles->addItem(role.name, role.id);
    // findData gives -1 for an id that is not in the list, so an unlisted role and no choice both
    // show the placeholder text.
    _roles->setCurrentIndex(_selectedRoleId ? _roles->findData(*_selectedRoleId) : -1);
}

// Digits only. Typing over the placeholder starts a new password instead of
// appending to the dots.
void UserModalContent::onPasswordEdited(const QString& text) {
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps just 0 to 9. "1a2"
    // becomes "12", and a 7 typed after the placeholder dots leaves "7".
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128) digits += c;
    // setText moves the cursor to the end, so it is called only when a character was dropped.
    if (digits != text) _passController->setText(digits);
}

void UserModalContent::showPasswordError(const QString& error) {
    // An empty text clears the error: the label is hidden and the field gets its normal style
    // back.
    _passwordError->setText(error);
    _passwordError->setVisible(!error.isEmpty());
    _passController->setStyleSheet(
        error.isEmpty() ? QString()
                        : QStringLiteral("QLineEdit:focus { border: 2px solid %1; }").arg(look::error(this).name()));
}

std::optional<qint64> UserModalContent::selectedRole() const { return _selectedRoleId; }

QCoro::Task<void> UserModalContent::saveUser() {
    // The write below can stay suspended while the button is clicked again; the second click ends
    // here.
    if (_saving) co_return;
    showPasswordError({});
    const QString name = _nameController->text().trimmed();
    const QString password = _passController->text().trimmed();
    if (name.isEmpty()) co_return;
    if (!_isEdit && password.isEmpty()) {
        showPasswordError(QStringLiteral("La contraseña es obligatoria"));
        co_return;
    }
    // False when the field is locked, empty or still holds the placeholder. An edit then keeps the
    // stored hash.
    const bool newPassword = !_passwordLocked && !password.isEmpty() && password != placeholder();
    // "12345" is refused and "123456" passes. Only a new password is measured, so an untouched
    // placeholder raises no error.
    if (newPassword && password.size() < 6) {
        showPasswordError(QStringLiteral("Clave mínima de 6 dígitos"));
        co_return;
    }
    // An edit that keeps its password skips this check; an added account always takes it.
    if (const auto tooLong = newPassword || !_isEdit ? PasswordHasher::lengthProblem(password) : std::nullopt) {
        showPasswordError(*tooLong);
        co_return;
    }
    std::optional<UserModel> user;
    try {
        if (_isEdit) {
            if (!_editedId) co_return;  // the account was not found: there is nothing to write to
            // Read again at save time, because the form holds neither the hash nor the creation
            // date.
            const auto stored = _deps.userRepository->getUserById(*_editedId);
            if (!stored) throw UserAccountError(QStringLiteral("El usuario ya no existe."));
            // passwordHash carries the typed password when it is new and the stored hash
            // otherwise; the newPassword flag passed to updateAccount tells the two apart.
            user = UserModel{*_editedId, name, newPassword ? password : stored->passwordHash, _active->isChecked(),
                             stored->createdAt};
        } else {
            // Id 0 marks an account without a row yet, and passwordHash holds the password as
            // typed.
            user = UserModel{0, name, password, _active->isChecked(), _deps.clock->now()};
        }
    } catch (...) {
        Toast::showMessage(this, UserAccountService::saveFailureMessage(std::current_exception()), ToastKind::error);
        co_return;
    }
    UserAccountService& accounts = _deps.userAccounts.get();
    const std::optional<qint64> role = selectedRole();
    // Account, role and flags are captured by value, so the write uses what was checked here even
    // if the fields change while it waits.
    auto write = [&accounts, account = *user, role, edit = _isEdit, newPassword](const ActingUser& actor) {
        if (edit)
            accounts.updateAccount(actor, account, newPassword, role);
        else
            accounts.addAccount(actor, account, role);
    };
    // The sheet can be deleted during the wait, so no member may be touched after it until this
    // pointer has been checked.
    QPointer<UserModalContent> self(this);
    _saving = true;
    bool written = false;
    QString failure;
    try {
        auto writing = writeOrUnlock(this, _deps.security, write);
        written = co_await std::move(writing);
    } catch (...) {
        // The text is only kept here, since a toast needs a living widget and that is checked
        // below.
        failure = UserAccountService::saveFailureMessage(std::current_exception());
    }
    if (!self) co_return;
    // Reset after a refusal or failure too, or the save button would do nothing from then on.
    _saving = false;
    // Refused or failed, the editor stays open with what was typed.
    if (!failure.isEmpty()) Toast::showMessage(this, failure, ToastKind::error);
    if (!written) co_return;
    // Reached only after a completed write; the close comes last because it ends the life of the
    // form on screen.
    _deps.users->loadUsers();
    SideSheet::close(this, true);
}

QCoro::Task<void> UserModalContent::showPermissions() {
    // Goes by the role chosen in the form, saved or not, so a role just picked can be looked at
    // before saving.
    if (!_selectedRoleId) {
        Toast::showMessage(this, QStringLiteral("Asigna un rol antes de ver los permisos."), ToastKind::warning);
        co_return;
    }
    PermissionSelection selection;
    std::optional<QString> roleName;
    try {
        selection = roleSelection(_deps, *_selectedRoleId);
    } catch (const std::exception& error) {
        Toast::showMessage(this, exceptionMessage(error), ToastKind::error);
        co_return;
    }
    // The name stays unset while the roles are not loaded or when the chosen id is not among them.
    if (const auto* roles = _deps.roles->state().value())
        for (const RoleModel& role : *roles)
            if (role.id == *_selectedRoleId) roleName = role.name;
    // Built outside the awaited expression: GCC 12 destroys temporaries of a
    // co_await operand twice.
    PermissionModalInput input{QStringLiteral("usuario"), _editedId, std::move(selection), true, roleName};
    auto shown = PermissionModalContent::show(this, _deps, std::move(input));
    co_await std::move(shown);
}

QCoro::Task<void> showUserModal(QWidget* context, UsersScreenDeps deps, bool isEdit, std::optional<QString> userName) {
    // The result of the sheet is not passed on; the user list is refreshed by saveUser itself.
    auto shown = SideSheet::present(context, new UserModalContent(deps, isEdit, std::move(userName)));
    co_await std::move(shown);
}

#include "moc_user_modal.cpp"
