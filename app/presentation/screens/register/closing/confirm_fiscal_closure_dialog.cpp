#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"

#include "core/delay.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

QColor closingToneColor(ClosingTone tone, const QWidget* widget) {
    switch (tone) {
        case ClosingTone::success:
            return look::success(widget);
        case ClosingTone::error:
            return look::error(widget);
        case ClosingTone::primary:
            break;
    }
    return look::primary(widget);
}

ConfirmFiscalClosureDialog::ConfirmFiscalClosureDialog(const ConfirmationCase& shown, Timers& timers, QWidget* parent)
    : SurfacePanel(20, parent), _timers(timers) {
    setObjectName(QStringLiteral("confirmFiscalClosureDialog"));
    setProperty("closingCase", shown.title);
    setMaximumWidth(kMaxWidth);
    setMinimumWidth(380);
    setShadow(Shadow::elevated);
    const QColor tone = closingToneColor(shown.tone, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 26, 28, 22);
    column->setSpacing(12);
    auto* badge = new QLabel(this);
    badge->setObjectName(QStringLiteral("confirmClosureIcon"));
    badge->setProperty("iconName", shown.icon);
    badge->setPixmap(AppIcons::pixmap(shown.icon, tone, 34, devicePixelRatioF()));
    badge->setFixedSize(68, 68);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 34px;")
                             .arg(look::withOpacity(tone, 0.12).name(QColor::HexArgb)));
    column->addWidget(badge, 0, Qt::AlignHCenter);

    auto* title = new QLabel(shown.title, this);
    title->setObjectName(QStringLiteral("confirmClosureTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    auto* text = new QLabel(shown.text, this);
    text->setObjectName(QStringLiteral("confirmClosureText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(look::muted(this).name()));
    column->addWidget(text);

    if (shown.hiddenAmountNote) {
        auto* note = new QWidget(this);
        note->setObjectName(QStringLiteral("confirmClosureHiddenNote"));
        auto* row = new QHBoxLayout(note);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addStretch(1);
        auto* shield = new QLabel(note);
        shield->setPixmap(AppIcons::pixmap(QStringLiteral("shield"), look::warning(this), 18, devicePixelRatioF()));
        row->addWidget(shield);
        auto* words = new QLabel(QStringLiteral("Monto exacto oculto por seguridad"), note);
        words->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(look::warning(this).name()));
        row->addWidget(words);
        row->addStretch(1);
        column->addWidget(note);
    }

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancel->setObjectName(QStringLiteral("confirmClosureCancel"));
    _cancel->setProperty("appButton", QStringLiteral("outlined"));
    _cancel->setMinimumHeight(46);
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->close(false);
    });
    _confirm = new QPushButton(QStringLiteral("Confirmar"), this);
    _confirm->setObjectName(QStringLiteral("confirmClosureConfirm"));
    _confirm->setMinimumHeight(46);
    _confirm->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border-color: %1; color: white; }").arg(tone.name()));
    auto* inside = new QHBoxLayout(_confirm);
    inside->setContentsMargins(0, 0, 0, 0);
    _spinner = new BusyIndicator(20, _confirm, Qt::white);
    _spinner->setObjectName(QStringLiteral("confirmClosureSpinner"));
    _spinner->hide();
    inside->addWidget(_spinner, 0, Qt::AlignCenter);
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    TourTarget::mark(_confirm, QStringLiteral("closureFinalConfirm"));
    actions->addWidget(_cancel, 1);
    actions->addWidget(_confirm, 1);
    column->addSpacing(6);
    column->addLayout(actions);
    setFocusProxy(_confirm);
}

QCoro::Task<void> ConfirmFiscalClosureDialog::confirm() {
    if (_confirming) co_return;
    _confirming = true;
    _cancel->setEnabled(false);
    _confirm->setEnabled(false);
    _confirm->setText(QString());
    _spinner->show();
    QPointer<ConfirmFiscalClosureDialog> self(this);
    co_await delay(_timers, kConfirmPause);
    if (!self) co_return;
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

QCoro::Task<bool> showConfirmFiscalClosureDialog(QWidget* context, AppContext& providers, bool revealed,
                                                 double difference) {
    DialogHost* host = DialogHost::of(context);
    if (!host) co_return false;
    const AuthState& auth = providers.read(authProvider).state();
    const std::optional<QString> user = auth.user ? std::optional<QString>(auth.user->username) : std::nullopt;
    const ClosingVisibility visibility =
        closingVisibility(user, providers.read(generalSettingsProvider).state().value(), revealed);
    DialogOptions options;
    options.barrierDismissible = false;
    auto* dialog = new ConfirmFiscalClosureDialog(
        confirmationCase(difference, visibility, currencySymbolRead(providers)), providers.read(timersProvider));
    const QVariant answer = co_await host->present(dialog, options);
    co_return answer.isValid() && answer.toBool();
}

#include "moc_confirm_fiscal_closure_dialog.cpp"
