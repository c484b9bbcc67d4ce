/*
 * Asks for a six-digit code, redeems it through the support service and, if that succeeds, starts
 * a support session of the length the service returned. An attempt runs through submit(), which
 * checks the throttle and the code's length, locks the controls and then suspends until the
 * service answers. The dialog may be destroyed during that wait, so the code after it works on
 * local references and a guarded pointer. Refusals are counted in the throttle, which can make
 * later attempts wait. The layer's close value travels back to the caller through show().
 */
#include "presentation/screens/support/support_access_dialog.h"

#include "core/attempt_throttle.h"
#include "core/clock.h"
#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "infrastructure/services/support/remote_support_steps.h"
#include "infrastructure/services/support/support_exception.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/support/remote_support_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kNoUsers = QStringLiteral("No hay usuarios activos en este equipo.");
}  // namespace

// The services are kept as references, not owned, so they must outlive the dialog and any
// redemption still running after it closes.
SupportAccessDialog::SupportAccessDialog(const SupportScreenDeps& deps, QWidget* parent)
    : SurfacePanel(ThemeController::inForce().dialog.radius, parent),
      _support(deps.remoteSupportSteps.get()),
      _auth(deps.auth.get()),
      _throttle(deps.supportCodeThrottle.get()),
      _clock(deps.clock.get()) {
    setObjectName(QStringLiteral("supportAccessDialog"));
    setFill([](const AppTheme& theme) { return theme.dialog.background; });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    auto* key = new QLabel(this);
    key->setPixmap(AppIcons::pixmap(QStringLiteral("key"), look::primary(this), 26, devicePixelRatioF()));
    heading->addWidget(key);
    auto* title = new QLabel(QStringLiteral("Acceso de soporte"), this);
    setTextRole(title, "titleLarge");
    heading->addWidget(title, 1);
    column->addLayout(heading);

    auto* intro = new QLabel(
        QStringLiteral("Uso exclusivo del equipo de soporte de Tolvano. Ingrese el código temporal de 6 dígitos."),
        this);
    intro->setWordWrap(true);
    setTextStyle(intro, 14, 400, AppTone::muted);
    column->addWidget(intro);

    _code = new QLineEdit(this);
    _code->setObjectName(QStringLiteral("supportAccessCode"));
    _code->setPlaceholderText(QStringLiteral("••••••"));
    _code->setAlignment(Qt::AlignCenter);
    _code->setInputMethodHints(Qt::ImhDigitsOnly);
    _code->setMinimumHeight(60);
    QFont digits = _code->font();
    digits.setPixelSize(28);
    digits.setWeight(QFont::Bold);
    digits.setLetterSpacing(QFont::AbsoluteSpacing, 12);
    _code->setFont(digits);
    // textEdited fires for the user's edits but not for setText, so keepDigits can rewrite the
    // field without calling itself again.
    connect(_code, &QLineEdit::textEdited, this, &SupportAccessDialog::keepDigits);
    connect(_code, &QLineEdit::returnPressed, this, [this] { (void)submit(); });
    column->addWidget(_code);

    _error = new QLabel(this);
    _error->setObjectName(QStringLiteral("supportAccessError"));
    _error->setTextFormat(Qt::PlainText);  // the cloud's own message may come here
    _error->setWordWrap(true);
    setTextStyle(_error, 13, 500, AppTone::error);
    // Caps the message at three lines of text plus 2 pixels, so a long one cannot stretch the
    // dialog.
    _error->setMaximumHeight(QFontMetrics(_error->font()).lineSpacing() * 3 + 2);
    _error->hide();
    column->addWidget(_error);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    _cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            if (auto* layer = DialogLayer::of(this)) layer->close(false);
        },
        AppButtonVariant::secondary, {}, this);
    _cancel->setObjectName(QStringLiteral("supportAccessCancel"));
    buttons->addWidget(_cancel);
    _submit = new AppButton(
        QStringLiteral("Ingresar"), [this] { (void)submit(); }, AppButtonVariant::primary, {}, this);
    _submit->setObjectName(QStringLiteral("supportAccessSubmit"));
    // Keeps the button from shrinking when setBusy blanks its text to make room for the spinner.
    _submit->setMinimumWidth(120);
    // The layout sits on the button itself, which centres the spinner where the label was.
    auto* inside = new QHBoxLayout(_submit);
    inside->setContentsMargins(0, 0, 0, 0);
    _spinner = new BusyIndicator(20, _submit, look::onPrimary(this));
    _spinner->setObjectName(QStringLiteral("supportAccessSpinner"));
    _spinner->hide();
    inside->addWidget(_spinner, 0, Qt::AlignCenter);
    buttons->addWidget(_submit);
    column->addLayout(buttons);
}

// The width is fixed at 420; only the height follows the content, so it changes when the error
// line appears.
QSize SupportAccessDialog::sizeHint() const {
    const QSize natural = SurfacePanel::sizeHint();
    return {420, natural.height()};
}

void SupportAccessDialog::showEvent(QShowEvent* event) {
    SurfacePanel::showEvent(event);
    // Focus is asked for on the next turn of the event loop, once the show event is done. The
    // field is the timer's context, so nothing runs if it is destroyed first.
    QTimer::singleShot(0, _code, [code = _code] { code->setFocus(); });
}

// The dependencies come by value so that they live in the coroutine's frame while it is suspended;
// the lambda's reference to them points there. An empty result becomes false.
QCoro::Task<bool> SupportAccessDialog::show(QWidget* context, SupportScreenDeps deps) {
    DialogOptions options;
    options.barrierColor = QColor(0, 0, 0, 115);
    QCoro::Task<std::optional<bool>> presenting = DialogHost::ask<bool>(
        context, [&deps] { return new SupportAccessDialog(deps); }, options);
    const std::optional<bool> result = co_await std::move(presenting);
    co_return result.value_or(false);
}

// Letters typed or pasted are dropped; the digits are kept, up to six.
void SupportAccessDialog::keepDigits(const QString& typed) {
    // Pasting "12a3 4567" leaves "123456": the letter and the blank are skipped, and the 7 finds
    // six digits already kept. The comparison accepts only 0 to 9, whereas QChar::isDigit would
    // also let in digits of other scripts.
    QString digits;
    for (const QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < kCodeLength) digits += c;
    // The field is rewritten only when something was dropped, because setText moves the cursor to
    // the end.
    if (digits != typed) _code->setText(digits);
}

// Each call with true needs a later call with false if the dialog stays open, or its controls stay
// locked. The flag also stops a second submit() while one is waiting.
void SupportAccessDialog::setBusy(bool busy) {
    _busy = busy;
    _code->setEnabled(!busy);
    _cancel->setEnabled(!busy);
    _submit->setEnabled(!busy);
    _submit->setText(busy ? QString() : QStringLiteral("Ingresar"));
    _spinner->setVisible(busy);
}

// No text hides the label as well as clearing it, so it takes no space in the column.
void SupportAccessDialog::setError(const std::optional<QString>& text) {
    _error->setText(text.value_or(QString()));
    _error->setVisible(text.has_value());
}

// Below two minutes the wait is given in seconds; from there on, in minutes rounded up, so the
// notice does not promise too short a wait. 119 gives "119 segundos", 120 gives (120 + 59) / 60 =
// 2 minutes and 121 gives 3.
std::optional<QString> SupportAccessDialog::waitNotice() const {
    const qint64 seconds = _throttle.waitLeft(_clock.now()).count();
    if (seconds <= 0) return std::nullopt;
    const QString left = seconds < 120 ? QStringLiteral("%1 segundos").arg(seconds)
                                       : QStringLiteral("%1 minutos").arg((seconds + 59) / 60);
    return QStringLiteral("Demasiados códigos incorrectos. Espere %1 antes de intentar de nuevo.").arg(left);
}

QCoro::Task<void> SupportAccessDialog::submit() {
    if (_busy) co_return;
    // Checked before the code is read, so an attempt made during the wait never reaches the
    // service and does not count as another failure.
    if (const auto wait = waitNotice()) {
        setError(wait);
        co_return;
    }
    const QString code = _code->text().trimmed();
    if (code.size() != kCodeLength) {
        setError(QStringLiteral("El código debe tener 6 dígitos."));
        co_return;
    }
    // Becomes null if the dialog is destroyed while the coroutine is suspended. After the
    // co_await, members may be touched only once this has been checked.
    QPointer<SupportAccessDialog> self(this);
    AuthNotifier& auth = _auth;  // outlives a dialog closed during the wait
    setBusy(true);
    setError(std::nullopt);
    std::chrono::minutes length{0};
    std::optional<QString> failure;
    AttemptThrottle& throttle = _throttle;  // as `auth`
    const Clock& clock = _clock;
    try {
        QCoro::Task<std::chrono::minutes> redeeming = _support.redeemAccessCode(code);
        length = co_await std::move(redeeming);
    } catch (const SupportException& error) {
        failure = error.message();
    }
    if (failure) {
        // Any refusal counts: the program cannot tell a wrong code from a guess.
        throttle.failed(clock.now());
        // Comes after the failure is recorded, so closing the dialog early does not spare the
        // attempt from being counted.
        if (!self) co_return;
        setBusy(false);
        // This failure may be the one that starts a wait; the notice is then added to the
        // service's message.
        if (const auto wait = waitNotice()) failure = *failure + QLatin1Char(' ') + *wait;
        setError(failure);
        // Disabling the field took its focus away, so it is given back for the next try.
        _code->setFocus();
        co_return;
    }
    // A dialog closed during the check was cancelled: it starts nothing.
    DialogLayer* layer = self ? DialogLayer::of(this) : nullptr;
    // Leaving here also skips succeeded(), so a cancelled attempt does not reset the throttle even
    // though its code was accepted.
    if (!layer || layer->isFinished()) co_return;
    throttle.succeeded();
    const bool started = auth.startSupportSession(std::chrono::duration_cast<std::chrono::milliseconds>(length));
    // Starting the session may itself close or destroy the dialog. The guard is tested first, so
    // the layer is not read once the dialog is gone.
    if (!self || layer->isFinished()) co_return;
    // The dialog stays open with its controls unlocked, and the throttle has already been told of
    // the success.
    if (!started) {
        setBusy(false);
        setError(kNoUsers);
        co_return;
    }
    layer->close(true);
}

#include "moc_support_access_dialog.cpp"
