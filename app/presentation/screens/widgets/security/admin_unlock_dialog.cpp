/*
 * Builds a password card and closes its dialog layer with true once the password is accepted, or
 * with false on Cancel. show() puts the card up through DialogHost and turns the answer into a
 * plain bool. Return in the field and the confirm button both lead to verify(), which locks the
 * controls, awaits the check and then either closes the layer or unlocks them for another try.
 * Since the check suspends, the dialog may be destroyed before verify() goes on.
 */
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"

#include "core/design/app_theme.h"
#include "core/design/app_tone.h"
#include "core/design/theme_controller.h"
#include "core/log_sink.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/admin_password_check.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/password_field_icons.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

AdminUnlockDialog::AdminUnlockDialog(AuthRepository& repository, AdminUnlockTexts texts, QWidget* parent)
    : SurfacePanel(ThemeController::inForce().dialog.radius, parent),
      _repository(repository),
      _texts(std::move(texts)) {
    setObjectName(QStringLiteral("adminUnlockDialog"));
    // A card of its own, as every dialog: the page must not show through.
    setFill([](const AppTheme& theme) { return theme.dialog.background; });
    setFixedWidth(400);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(10);

    auto* badge = new QLabel(this);
    const QColor primary = look::primary(this);
    // Callers may leave the icon null and get the default one; either way it is tinted with the
    // primary colour.
    badge->setPixmap(_texts.icon.isNull()
                         ? AppIcons::pixmap(QStringLiteral("admin_panel_settings"), primary, 32, devicePixelRatioF())
                         : tintedPixmap(_texts.icon, 32, primary, devicePixelRatioF()));
    badge->setFixedSize(60, 60);
    badge->setAlignment(Qt::AlignCenter);
    // A radius of 30 on a 60 by 60 label makes the badge a circle.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 30px;")
                             .arg(look::withOpacity(primary, 0.12).name(QColor::HexArgb)));
    column->addWidget(badge, 0, Qt::AlignHCenter);

    auto* title = new QLabel(_texts.title, this);
    title->setObjectName(QStringLiteral("adminUnlockTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    title->setFont(titleFont);
    column->addWidget(title);

    auto* message = new QLabel(_texts.message, this);
    message->setObjectName(QStringLiteral("adminUnlockMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    setAppTone(message, AppTone::muted);
    column->addWidget(message);

    _password = new QLineEdit(this);
    _password->setObjectName(QStringLiteral("adminUnlockPassword"));
    _password->setPlaceholderText(QStringLiteral("Contraseña de admin"));
    _password->setEchoMode(QLineEdit::Password);
    _password->setMinimumHeight(44);
    QAction* eye = addPasswordFieldIcons(_password, look::muted(this), look::muted(this));
    eye->setObjectName(QStringLiteral("adminUnlockEye"));
    // The returned task is dropped; the coroutine runs on by itself and reports through the
    // dialog's own widgets.
    connect(_password, &QLineEdit::returnPressed, this, [this] { verify(); });
    column->addWidget(_password);

    _error = new QLabel(this);
    _error->setObjectName(QStringLiteral("adminUnlockError"));
    setAppTone(_error, AppTone::error);
    _error->hide();
    column->addWidget(_error);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    _cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            // Without a layer around the card there is nothing to close, and the press does
            // nothing.
            if (auto* layer = DialogLayer::of(this)) layer->close(false);
        },
        AppButtonVariant::secondary, {}, this);
    _cancel->setObjectName(QStringLiteral("adminUnlockCancel"));
    _confirm = new AppButton(
        _texts.confirmLabel, [this] { verify(); }, AppButtonVariant::primary, {}, this);
    _confirm->setObjectName(QStringLiteral("adminUnlockConfirm"));
    actions->addWidget(_cancel, 1);
    actions->addWidget(_confirm, 1);
    column->addSpacing(6);
    column->addLayout(actions);
    // Focus given to the dialog lands in the password field, so the user can type at once.
    setFocusProxy(_password);
}

// Cancel is locked too, so while a check runs neither button can close the dialog. Only a failed
// check calls this with false; after success the layer closes with the controls still locked.
void AdminUnlockDialog::setVerifying(bool verifying) {
    _verifying = verifying;
    _password->setEnabled(!verifying);
    _cancel->setEnabled(!verifying);
    _confirm->setEnabled(!verifying);
    _confirm->setText(verifying ? QStringLiteral("Verificando…") : _texts.confirmLabel);
}

QCoro::Task<void> AdminUnlockDialog::verify() {
    // Covers Return and the button arriving together: the second call ends here and starts no
    // second check.
    if (_verifying) co_return;
    const QString password = _password->text();  // as typed: spaces count
    if (password.isEmpty()) {
        _error->setText(QStringLiteral("Ingrese la contraseña."));
        _error->show();
        co_return;
    }
    // Has to come before the co_await, or another press during the check would pass the guard
    // above.
    setVerifying(true);
    _error->hide();
    // Tells after the co_await whether the dialog still exists; this alone would dangle.
    QPointer<AdminUnlockDialog> self(this);
    // Stays false when the check throws, so an error takes the same path as a wrong password.
    bool accepted = false;
    try {
        accepted = co_await isAdminPassword(_repository, password);
    } catch (const std::exception& error) {
        // A broken stored value must not open anything; the user may retry or cancel.
        LogSink::log(QStringLiteral("❌ Error verificando la contraseña de admin"), error);
    }
    // No member may be touched before this test.
    if (!self) co_return;
    if (accepted) {
        if (auto* layer = DialogLayer::of(this)) layer->close(true);
        co_return;
    }
    // The field must be enabled again before setFocus() below, as a disabled widget takes no
    // focus. The typed text is kept for correction.
    setVerifying(false);
    _error->setText(QStringLiteral("Contraseña incorrecta."));
    _error->show();
    _password->setFocus();
}

QCoro::Task<bool> AdminUnlockDialog::show(QWidget* context, AuthRepository& repository, AdminUnlockTexts texts) {
    // The factory captures the parameters by reference; they live in this coroutine's frame, which
    // lasts until the answer is in. It moves texts out, so it is good for one call.
    QCoro::Task<std::optional<bool>> asking = DialogHost::ask<bool>(
        context, [&repository, &texts] { return new AdminUnlockDialog(repository, std::move(texts)); });
    const std::optional<bool> answer = co_await std::move(asking);
    // No answer at all, as when the layer is closed without a value, counts as a refusal.
    co_return answer.value_or(false);
}

#include "moc_admin_unlock_dialog.cpp"
