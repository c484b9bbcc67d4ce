/*
 * Asks for a user and password, logs in and then settles what must happen before the app opens.
 * One function, rebuild, derives the look of the form from the auth and settings notifiers and a
 * few flags, and runs on each change. A press goes through submit, which admits one attempt at a
 * time and catches errors, to attempt, which validates, logs in, shows progress, handles a pending
 * register closing and closes the dialog. The coroutines hold a QPointer and check it after
 * waiting, because the dialog may be destroyed meanwhile.
 */
#include "presentation/screens/auth/login_dialog.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/installation_settings.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/providers/users/stored_password_check.h"
#include "presentation/screens/auth/login_branding_panel.h"
#include "presentation/screens/auth/login_collaborators.h"
#include "presentation/screens/auth/quick_user_selector.h"
#include "presentation/screens/setup/setup_wizard_dialog.h"
#include "presentation/screens/support/support_fab.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/password_field_icons.h"

#include <QAction>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// Inactive accounts count neither for choosing the picker nor for preselecting the only user.
int activeUsers(const AuthState& state) {
    return int(
        std::count_if(state.allUsers.begin(), state.allUsers.end(), [](const UserModel& u) { return u.isActive; }));
}

QLabel* fieldError(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    setAppTone(label, AppTone::error);
    label->setStyleSheet(QStringLiteral("font-size: 12px;"));
    label->hide();
    return label;
}
}  // namespace

// Counts dialogs from construction to destruction, visible or not. A counter rather than a flag
// stays right if a new dialog is built before the old one is gone.
bool LoginDialog::isShowing() { return _openDialogs > 0; }

LoginDialog::LoginDialog(LoginScreenDeps deps, QWidget* parent)
    : QFrame(parent),
      _deps(std::move(deps)),
      _auth(_deps.auth.get()),
      _settings(_deps.generalSettings.get()),
      _collaborators(_deps.collaborators.get()),
      _timers(_deps.timers.get()) {
    ++_openDialogs;
    LocalLogService::init();  // every opening reopens and trims the log
    setObjectName(QStringLiteral("loginDialog"));
    setFixedSize(880, 560);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#loginDialog { background: %1; border-radius: 20px; }").arg(look::surface(this).name()));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new LoginBrandingPanel(_deps, this), 1);

    auto* pane = new QWidget(this);
    auto* form = new QVBoxLayout(pane);
    form->setContentsMargins(40, 28, 40, 24);
    form->setSpacing(8);
    _banner = new QFrame(pane);
    _banner->setObjectName(QStringLiteral("loginBanner"));
    auto* bannerRow = new QHBoxLayout(_banner);
    bannerRow->setContentsMargins(10, 8, 10, 8);
    bannerRow->setSpacing(8);
    _bannerIcon = new QLabel(_banner);
    _bannerIcon->setObjectName(QStringLiteral("loginBannerIcon"));
    bannerRow->addWidget(_bannerIcon, 0, Qt::AlignTop);
    _bannerText = new QLabel(_banner);
    _bannerText->setObjectName(QStringLiteral("loginBannerText"));
    _bannerText->setWordWrap(true);
    bannerRow->addWidget(_bannerText, 1);
    _banner->hide();
    form->addWidget(_banner);
    auto* title = new QLabel(QStringLiteral("Bienvenido de nuevo"), pane);
    title->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 700;"));
    form->addWidget(title);
    auto* subtitle = new QLabel(QStringLiteral("Ingresa tus credenciales para continuar"), pane);
    setAppTone(subtitle, AppTone::muted);
    form->addWidget(subtitle);
    form->addSpacing(8);

    _defaultInfo = new QLabel(pane);
    _defaultInfo->setObjectName(QStringLiteral("loginDefaultInfo"));
    _defaultInfo->setWordWrap(true);
    _defaultInfo->setTextFormat(Qt::RichText);
    _defaultInfo->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; padding: 10px;")
                                    .arg(look::withOpacity(look::primary(this), 0.10).name(QColor::HexArgb)));
    _defaultInfo->hide();
    form->addWidget(_defaultInfo);

    // A chosen user goes into the _username field, hidden in this mode, which attempt reads either
    // way. The text is set before rebuild, which passes it back to the picker as the current
    // choice.
    _selector = new QuickUserSelector(
        [this](const QString& name) {
            _username->setText(name);
            rebuild();
            _password->setFocus();
        },
        pane);
    form->addWidget(_selector);

    _usernameLabel = new QLabel(QStringLiteral("Nombre de usuario"), pane);
    form->addWidget(_usernameLabel);
    _username = new QLineEdit(pane);
    _username->setObjectName(QStringLiteral("loginUsername"));
    _username->setPlaceholderText(QStringLiteral("Ej: admin"));
    _username->setMinimumHeight(44);
    _username->addAction(AppIcons::icon(QStringLiteral("person"), look::primary(this)), QLineEdit::LeadingPosition);
    form->addWidget(_username);
    _usernameError = fieldError(pane, "loginUsernameError");
    form->addWidget(_usernameError);

    form->addWidget(new QLabel(QStringLiteral("Contraseña"), pane));
    _password = new QLineEdit(pane);
    _password->setObjectName(QStringLiteral("loginPassword"));
    _password->setPlaceholderText(QStringLiteral("Ingresa tu contraseña"));
    _password->setEchoMode(QLineEdit::Password);
    _password->setMinimumHeight(44);
    QAction* eye = addPasswordFieldIcons(_password, look::primary(this), look::muted(this));
    eye->setObjectName(QStringLiteral("loginPasswordEye"));
    connect(_password, &QLineEdit::returnPressed, this, [this] { submit(); });
    form->addWidget(_password);
    _passwordError = fieldError(pane, "loginPasswordError");
    form->addWidget(_passwordError);

    form->addSpacing(8);
    _button = new QPushButton(QStringLiteral("Iniciar sesión"), pane);
    _button->setObjectName(QStringLiteral("loginSubmit"));
    _button->setProperty("variant", QStringLiteral("AppButtonVariant.primary"));
    _button->setMinimumHeight(48);
    _button->setCursor(Qt::PointingHandCursor);
    connect(_button, &QPushButton::clicked, this, [this] { submit(); });
    // A layout inside the button centres the spinner on it; rebuild empties the label while the
    // spinner shows.
    auto* buttonRow = new QHBoxLayout(_button);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    _spinner = new BusyIndicator(22, _button, look::onPrimary(this));
    _spinner->setObjectName(QStringLiteral("loginSubmitSpinner"));
    _spinner->hide();
    buttonRow->addWidget(_spinner, 0, Qt::AlignCenter);
    form->addWidget(_button);
    auto* support = new QPushButton(QStringLiteral("Acceso de soporte"), pane);
    support->setObjectName(QStringLiteral("loginSupportAccess"));
    support->setProperty("appButton", QStringLiteral("text"));
    support->setCursor(Qt::PointingHandCursor);
    // A started support session closes the dialog as a success without any account login. The
    // pointer is tested first, as the access dialog can outlast this one.
    connect(support, &QPushButton::clicked, this, [this]() -> QCoro::Task<void> {
        QPointer<LoginDialog> self(this);
        const bool started = co_await _collaborators.openSupportAccess(this);
        if (self && started) closeWithSuccess();
    });
    form->addWidget(support);
    form->addStretch();
    row->addWidget(pane, 1);

    // Help can be asked for before anyone has logged in.
    _supportFab = new SupportFab(_deps.support, this);
    _supportFab->placeAt(40, 45);
    _supportFab->raise();

    connect(&_auth, &NotifierBase::changed, this, &LoginDialog::rebuild);
    connect(&_settings, &NotifierBase::changed, this, &LoginDialog::rebuild);
    // The signals above tell only of later changes; this shows the state as it is now.
    rebuild();
}

LoginDialog::~LoginDialog() {
    --_openDialogs;
    _bannerTimer.cancel();
}

// With 1 to 5 active users the picker replaces the name field. With none, or with 6 or more, the
// name is typed.
bool LoginDialog::selectorMode() const {
    const int active = activeUsers(_auth.state());
    return active >= 1 && active <= 5;
}

// isVisible is also false while the dialog itself is not on screen, so the text is then empty too.
QString LoginDialog::bannerText() const { return _banner->isVisible() ? _bannerText->text() : QString(); }

// Can run at any moment and as often as needed: it sets each widget from the current state and
// keeps no record of what changed.
void LoginDialog::rebuild() {
    const AuthState& state = _auth.state();
    const bool selector = selectorMode();
    _selector->setVisible(selector);
    // The only account is chosen already: the cashier types the password.
    if (selector && _username->text().isEmpty() && activeUsers(state) == 1)
        for (const UserModel& user : state.allUsers)
            if (user.isActive) _username->setText(user.username);
    // Comes after the preselection above, so that an only account is already marked as chosen.
    if (selector) _selector->setUsers(state.allUsers, _username->text());
    _usernameLabel->setVisible(!selector);
    _username->setVisible(!selector);
    if (selector) _usernameError->hide();
    _username->setEnabled(!state.isLoading);
    _password->setEnabled(!state.isLoading);
    // With the picker the button stays enabled even while loading; a second press is then stopped
    // by _submitting.
    _button->setEnabled(selector || !state.isLoading);
    // Verifying: the spinner; then the check mark; else the label.
    _spinner->setVisible(_verifying);
    _button->setText(_verifying || _success ? QString() : QStringLiteral("Iniciar sesión"));
    _button->setIcon(_success ? AppIcons::icon(QStringLiteral("check"), look::onPrimary(this)) : QIcon());
    _button->setIconSize(QSize(24, 24));

    const GeneralSettingsModel* settings = loadedRecord(_settings);
    const QString initial = InstallationSettings::initialAdminPassword();
    // The hint needs loaded settings, an unfinished first setup, a configured initial password and
    // the check that it is still in force. That check answers later and calls rebuild again.
    const bool offerInitial = settings && !settings->isFirstSetupCompleted && !initial.isEmpty() && _initialInForce;
    _defaultInfo->setVisible(offerInitial);
    // The label shows one bullet per character, so a password of 8 characters appears as 8
    // bullets.
    if (offerInitial)
        _defaultInfo->setText(QStringLiteral("Usuario administrador por defecto: <b>admin / ") +
                              QString(initial.size(), QChar(0x2022)) +
                              QStringLiteral("</b>. Podrás cambiarla luego desde Ajustes."));
    prefillDefaultCredentialsIfNeeded();
}

// Once per opened dialog, only while the first setup is not completed and
// the administrator's password is still the initial one: the wizard may have
// changed it in a run that ended before the setup was marked done.
void LoginDialog::prefillDefaultCredentialsIfNeeded() {
    const GeneralSettingsModel* settings = loadedRecord(_settings);
    // While the settings are still loading this returns without marking the question as asked, so
    // a later rebuild tries again.
    if (_prefillAsked || !settings || settings->isFirstSetupCompleted) return;
    const QString initial = InstallationSettings::initialAdminPassword();
    if (initial.isEmpty()) return;
    // Marked before the check starts, because its answer calls rebuild, which comes back here and
    // would start another check.
    _prefillAsked = true;
    const std::optional<UserModel> admin = _deps.userAccounts->findByUsernameInsensitive(QStringLiteral("admin"));
    // The watcher goes with the dialog, so a late answer reaches nobody.
    auto* watcher = new QFutureWatcher<bool>(this);
    // Connected before setFuture, so that a result that is ready at once is not missed.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, initial] {
        _initialInForce = watcher->result();
        watcher->deleteLater();
        // A password typed while the check was running is left alone, and so is the name.
        if (_initialInForce && _password->text().isEmpty()) {
            _username->setText(QStringLiteral("admin"));
            _password->setText(initial);
            if (selectorMode()) _selector->setUsers(_auth.state().allUsers, _username->text());
        }
        rebuild();
    });
    watcher->setFuture(storedPasswordIs(admin ? std::optional<QString>(admin->passwordHash) : std::nullopt, initial));
}

// The old timer is cancelled first, or the countdown of an earlier message would hide the new one.
// A timed banner goes after 5 seconds; an untimed one stays until the next call, and an empty text
// hides it.
void LoginDialog::setBanner(const QString& text, bool timed) {
    _bannerTimer.cancel();
    if (text.isEmpty()) {
        _banner->hide();
        return;
    }
    // The wording selects the style: a text with "inactiva", such as the one attempt uses for a
    // disabled account, is a warning; anything else is an error. Changing that text changes the
    // look.
    const bool inactive = text.toLower().contains(QStringLiteral("inactiva"));
    const QColor color = inactive ? AppSemanticColorsX::semanticColors().warning : look::error(this);
    const QString icon = inactive ? QStringLiteral("warning") : QStringLiteral("error");
    _bannerIcon->setPixmap(AppIcons::pixmap(icon, color, 20, devicePixelRatioF()));
    _bannerIcon->setProperty("iconName", icon);
    _bannerText->setText(text);
    _banner->setStyleSheet(QStringLiteral("#loginBanner { background: %2; border-radius: 10px; }"
                                          " #loginBanner QLabel { color: %1; }")
                               .arg(color.name(), look::withOpacity(color, 0.12).name(QColor::HexArgb)));
    _banner->show();
    if (timed) {
        QPointer<LoginDialog> self(this);
        _bannerTimer = _timers.singleShot(5s, [self] {
            if (self) self->_banner->hide();
        });
    }
}

// Returns an empty string when both fields pass and the bare marker "x" otherwise; the messages
// themselves appear below the fields. Both are checked each time, so a blank user with "abc" as
// password shows "Ingresa tu usuario" and "Mínimo 6 caracteres" together.
QString LoginDialog::checkFields() {
    bool ok = true;
    if (_username->text().trimmed().isEmpty()) {
        _usernameError->setText(QStringLiteral("Ingresa tu usuario"));
        _usernameError->show();
        ok = false;
    } else {
        _usernameError->hide();
    }
    const QString password = _password->text();
    const QString passwordError = password.isEmpty()    ? QStringLiteral("Ingresa tu contraseña")
                                  : password.size() < 6 ? QStringLiteral("Mínimo 6 caracteres")
                                                        : QString();
    _passwordError->setText(passwordError);
    _passwordError->setVisible(!passwordError.isEmpty());
    return ok && passwordError.isEmpty() ? QString() : QStringLiteral("x");
}

// Return in the password field can arrive twice, through returnPressed and through this handler
// once the field passes the key on. While an attempt is running, _submitting turns the second into
// nothing.
void LoginDialog::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !_auth.state().isLoading) submit();
    QFrame::keyPressEvent(event);
}

// One attempt at a time: a second press while one runs does nothing, and
// the dialog is usable again once the attempt has ended, however it ended.
QCoro::Task<void> LoginDialog::submit() {
    if (_submitting) co_return;
    _submitting = true;
    QPointer<LoginDialog> self(this);
    try {
        co_await attempt();
    } catch (const std::exception& error) {
        // Logged even when the dialog is gone; only the banner needs it alive.
        LogSink::log(QStringLiteral("🚨 EXCEPCIÓN NO CONTROLADA EN _SUBMIT"), error);
        if (self) setBanner(QStringLiteral("Error interno: ") + exceptionMessage(error), false);
    }
    if (!self) co_return;
    // Reached after success, refusal and error alike. Without it an early co_return in attempt
    // would leave the form blocked or the spinner running.
    _submitting = false;
    _verifying = _success = false;
    rebuild();
}

// Meant to be run by submit, which resets the flags and catches what is thrown here. Each early
// co_return leaves the dialog open for another try.
QCoro::Task<void> LoginDialog::attempt() {
    // With the picker the messages go to the banner, as the error label for the user is hidden
    // then. Only empty fields are refused here; the 6-character minimum applies to the typed form.
    if (selectorMode()) {
        if (_username->text().isEmpty()) {
            setBanner(QStringLiteral("Selecciona un usuario"), false);
            co_return;
        }
        if (_password->text().isEmpty()) {
            setBanner(QStringLiteral("Ingresa tu contraseña"), false);
            co_return;
        }
    } else if (!checkFields().isEmpty()) {
        co_return;
    }
    // Removes the message of the previous attempt before the new one starts.
    setBanner({}, false);
    QPointer<LoginDialog> self(this);
    co_await _auth.login(_username->text(), _password->text());
    if (!self) co_return;

    const AuthState& state = _auth.state();
    if (!state.user) {
        if (state.error) {
            // The login error says "inactivo"; the replacement text says "inactiva", the word
            // setBanner looks for to show a warning.
            const bool inactive = state.error->toLower().contains(QStringLiteral("inactivo"));
            setBanner(inactive ? QStringLiteral("Tu cuenta está inactiva. Contacta al administrador.") : *state.error,
                      true);
        }
        co_return;
    }
    // The login has already succeeded here. The spinner stays for 600 ms and the check mark for
    // another 600, so a login takes at least 1.2 seconds.
    _verifying = true;
    rebuild();
    co_await delay(_timers, 600ms);
    if (!self) co_return;
    _verifying = false;
    _success = true;
    rebuild();
    co_await delay(_timers, 600ms);
    if (!self) co_return;

    const AsyncValue<GeneralSettingsModel> settings = co_await recordLoaded(_settings);
    if (!self) co_return;
    // Null when the settings could not be loaded; the login then goes on without the pending
    // closing and without the setup wizard.
    const GeneralSettingsModel* record = settings.isData() ? settings.value() : nullptr;
    if (record && record->isClosingInProcess) {
        const bool finished = co_await _collaborators.finishPendingClosing(this, *record);
        if (!self) co_return;
        if (!finished) {
            // The user is already logged in at this point, so refusing the closing has to undo
            // that. The dialog remains open.
            forceLogout();
            co_return;
        }
    }
    QCoro::Task<void> offering = _collaborators.offerInterruptedClosingSteps(this);
    co_await std::move(offering);
    if (!self) co_return;
    // This and the window are worked out before closing, as neither the dialog nor its host can be
    // relied on afterwards.
    const bool setupPending = record && !record->isFirstSetupCompleted;
    QWidget* window = DialogHost::of(this) ? DialogHost::of(this)->parentWidget() : nullptr;
    closeWithSuccess();
    if (setupPending && window) {
        QPointer<QWidget> root(window);
        // Captures the window and a copy of the setup dependencies but not this, because the
        // dialog may be gone when the timer fires 200 ms later. If the window has gone too,
        // nothing opens.
        _timers.singleShot(200ms, [root, setup = _deps.setup] {
            if (root) SetupWizardDialog::open(root, setup);
        });
    }
}

// Clears the progress flags along with the session, so the button shows its label again instead of
// the check mark.
void LoginDialog::forceLogout() {
    _auth.logout();
    _verifying = _success = false;
    rebuild();
}

// The true given here is the answer present waits for. Outside a dialog layer this does nothing.
void LoginDialog::closeWithSuccess() {
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

// Neither a click outside nor Escape closes this dialog, so it cannot be skipped that way.
QCoro::Task<bool> LoginDialog::present(QWidget* context, LoginScreenDeps deps) {
    DialogOptions options;
    options.barrierColor = QColor(0, 0, 0, 0x33);
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    // deps may be captured by reference, as the parameter lives in this coroutine's frame until
    // the answer is in.
    QCoro::Task<std::optional<bool>> asked = DialogHost::ask<bool>(
        context, [&deps] { return new LoginDialog(deps); }, options);
    const std::optional<bool> answer = co_await std::move(asked);
    // A dialog that ends without an answer counts as not logged in.
    co_return answer.value_or(false);
}

#include "moc_login_dialog.cpp"
