/*
 * Lets the administrator's password be replaced, and offers to skip that only after a check of the
 * initial one. The first time the step is shown it asks the user notifier whether the initial
 * password still works; until the answer arrives, skipping is hidden and saving is disabled.
 * Saving validates the two fields, updates the password and then calls the callback that advances
 * the wizard. Three flags (checking, initial password in force, saving) drive both buttons through
 * refreshButtons, which has to run after each change to them.
 */
#include "presentation/screens/setup/steps/setup_step_admin_password.h"

#include "core/installation_settings.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/setup/setup_screen_deps.h"
#include "presentation/screens/setup/steps/setup_admin_password_form.h"
#include "presentation/screens/setup/steps/setup_step_parts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QAction>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The notice stands for the initial password without ever showing it.
QString maskedInitialPassword() {
    // The mask is as long as the initial password; with none it is six characters, so that the box
    // is not blank.
    const int length = InstallationSettings::initialAdminPassword().size();
    return QString(length > 0 ? length : 6, QChar(0x2022));
}
}  // namespace

SetupStepAdminPassword::SetupStepAdminPassword(const SetupScreenDeps& deps, std::function<void()> next, QWidget* parent)
    : QWidget(parent), _users(deps.users.get()), _next(std::move(next)) {
    setObjectName(QStringLiteral("setupStepAdminPassword"));
    const SetupStepFrame frame = buildSetupStepFrame(this);
    QWidget* body = frame.body;
    QVBoxLayout* column = frame.column;
    column->addWidget(setupTitle(QStringLiteral("Seguridad del administrador"), body));
    column->addWidget(
        setupSubtitle(QStringLiteral("Actualmente el usuario administrador utiliza la contraseña por defecto:"), body));
    auto* masked = new QLabel(maskedInitialPassword(), body);
    masked->setObjectName(QStringLiteral("setupInitialPasswordBox"));
    // HexArgb keeps the alpha in the colour's text; the plain name() used for the text colour
    // leaves it out.
    masked->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 6px 14px; "
                       "font-size: 16px; font-weight: 700; letter-spacing: 3px;")
            .arg(look::withOpacity(look::primary(body), 0.12).name(QColor::HexArgb), look::primary(body).name()));
    column->addWidget(masked, 0, Qt::AlignLeft);
    column->addSpacing(4);
    // Built before the password fields: passwordField takes its parent widget from this box.
    _error = new SetupMessageBox(SetupMessageBox::Kind::error, "setupPasswordError", body);
    column->addWidget(_error);
    _password = passwordField(QStringLiteral("Nueva contraseña"), "setupNewPassword");
    _password->setToolTip(QStringLiteral("Mínimo 6 caracteres"));
    column->addWidget(_password);
    auto* hint = new QLabel(QStringLiteral("Mínimo 6 caracteres"), body);
    setTextStyle(hint, 12, 400, AppTone::muted);
    column->addWidget(hint);
    _confirmation = passwordField(QStringLiteral("Confirmar contraseña"), "setupConfirmPassword");
    column->addWidget(_confirmation);
    column->addStretch();

    QHBoxLayout* row = frame.bar;
    _skip = new AppButton(
        QStringLiteral("Saltar este paso"),
        [this] {
            // The flags are tested here as well, so a click cannot advance the wizard when the
            // button's state would not allow it.
            if (!_saving && !_checking && !_initialInForce) _next();
        },
        AppButtonVariant::tertiary);
    _skip->setObjectName(QStringLiteral("setupSkipPassword"));
    row->addWidget(_skip);
    row->addStretch();
    _save = new BusyButton(QStringLiteral("Guardar y continuar"), [this] { handleSave(); });
    _save->setObjectName(QStringLiteral("setupSavePassword"));
    _save->setMinimumWidth(200);
    row->addWidget(_save);
    // Enter in the last field is the button: not while it works.
    connect(_confirmation, &QLineEdit::returnPressed, _save, &QAbstractButton::click);
    // The step starts out as checking, so this first call hides the skip button and disables
    // saving.
    refreshButtons();
}

QLineEdit* SetupStepAdminPassword::passwordField(const QString& placeholder, const char* objectName) {
    QWidget* body = _error->parentWidget();
    QLineEdit* field = setupField(placeholder, QStringLiteral("lock"), objectName, body);
    field->setEchoMode(QLineEdit::Password);
    QAction* eye = field->addAction(AppIcons::icon(QStringLiteral("visibility_off"), look::muted(body)),
                                    QLineEdit::TrailingPosition);
    eye->setObjectName(QLatin1String(objectName) + QStringLiteral("Eye"));
    connect(eye, &QAction::triggered, field, [field, eye, body] {
        // This is the state before the click: it selects the opposite echo mode and, further down,
        // the icon for the new mode.
        const bool hidden = field->echoMode() == QLineEdit::Password;
        field->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        // Crossed out while the text is hidden.
        eye->setIcon(AppIcons::icon(hidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                                    look::muted(body)));
    });
    return field;
}

QString SetupStepAdminPassword::errorMessage() const { return _error->message(); }

void SetupStepAdminPassword::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times, for example when the user comes back to this page; the
    // check runs only on the first.
    if (_checkStarted) return;
    _checkStarted = true;
    checkInitialPassword();
}

void SetupStepAdminPassword::checkInitialPassword() {
    const QString initial = InstallationSettings::initialAdminPassword();
    // Both ways of getting an answer end here. The flags are set before refreshButtons reads them.
    const auto answered = [this](bool inForce) {
        _initialInForce = inForce;
        _checking = false;
        refreshButtons();
    };
    if (initial.isEmpty()) {
        answered(false);  // nothing to lock the owner out with
        return;
    }
    // The watcher goes with the step, so a late answer reaches nobody.
    auto* watcher = new QFutureWatcher<bool>(this);
    // Connected before setFuture, so that a future that has already finished is not missed.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [watcher, answered] {
        answered(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(_users.adminPasswordIs(initial));
}

void SetupStepAdminPassword::refreshButtons() {
    // With the initial password in force the button stays hidden, and saving a new password is the
    // only way on from here.
    _skip->setVisible(!_checking && !_initialInForce);
    _skip->setEnabled(!_saving);
    _save->setBusy(_saving);
    _save->setEnabled(!_saving && !_checking);
}

// Runs from start to end in one call: validate, update, restore the buttons, advance. A broken
// rule or a failed update leaves the user on the page with a message and the typed texts intact.
void SetupStepAdminPassword::handleSave() {
    if (_saving || _checking) return;
    _error->setMessage(std::nullopt);
    if (const auto problem = setupAdminPasswordError(_password->text(), _confirmation->text(), _initialInForce,
                                                     InstallationSettings::initialAdminPassword())) {
        _error->setMessage(problem);
        return;
    }
    _saving = true;
    refreshButtons();
    bool saved = false;
    try {
        // Trimmed in the same way as in the validation, so the password stored is the text that
        // was checked.
        _users.updateAdminPassword(_password->text().trimmed());
        saved = true;
    } catch (const std::exception&) {
        _error->setMessage(QStringLiteral("Ocurrió un error al intentar actualizar la contraseña."));
    }
    _saving = false;
    // Once the password is replaced the step may be skipped, which matters if the user returns to
    // it.
    if (saved) _initialInForce = false;
    refreshButtons();
    // Last, after the flags and buttons are settled, because the callback leaves this page.
    if (saved) _next();
}

#include "moc_setup_step_admin_password.cpp"
