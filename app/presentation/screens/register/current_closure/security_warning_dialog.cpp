#include "presentation/screens/register/current_closure/security_warning_dialog.h"

#include "core/delay.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SecurityWarningDialog::SecurityWarningDialog(AppContext& providers, QWidget* parent)
    : SurfacePanel(20, parent), _providers(providers) {
    setObjectName(QStringLiteral("securityWarningDialog"));
    setFixedWidth(kMaxWidth);
    setShadow(Shadow::elevated);
    const GeneralSettingsModel* settings = providers.read(generalSettingsProvider).state().value();
    const bool blocksExit = settings && settings->blockClosingExit;
    const QColor colour = blocksExit ? look::warning(this) : look::error(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 26, 28, 22);
    column->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("securityWarningIcon"));
    icon->setProperty("iconName", blocksExit ? QStringLiteral("lock_clock") : QStringLiteral("lock"));
    icon->setPixmap(AppIcons::pixmap(icon->property("iconName").toString(), colour, 34, devicePixelRatioF()));
    icon->setFixedSize(68, 68);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 34px;")
                            .arg(look::withOpacity(colour, 0.12).name(QColor::HexArgb)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("¿Iniciar cierre de caja?"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("securityWarningText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    if (blocksExit) {
        text->setTextFormat(Qt::RichText);
        text->setText(QStringLiteral("Al confirmar, entrará al modo de cierre y <b style=\"color: %1;\">se bloqueará "
                                     "la salida</b>. No podrá registrar nuevas ventas hasta que finalice el proceso.")
                          .arg(colour.name()));
    } else {
        text->setText(QStringLiteral("Una vez cerrada no podrás registrar más ventas hasta abrir una nueva caja."));
    }
    column->addWidget(text);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancel->setObjectName(QStringLiteral("securityWarningCancel"));
    _cancel->setProperty("appButton", QStringLiteral("outlined"));
    _cancel->setMinimumHeight(46);
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->close(false);
    });
    _continue = new QPushButton(QStringLiteral("Sí, continuar"), this);
    _continue->setObjectName(QStringLiteral("securityWarningContinue"));
    _continue->setMinimumHeight(46);
    _continue->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                            "border-radius: 10px; font-weight: 700; }")
                                 .arg(colour.name()));
    auto* inside = new QHBoxLayout(_continue);
    inside->setContentsMargins(0, 0, 0, 0);
    _spinner = new BusyIndicator(20, _continue, Qt::white);
    _spinner->hide();
    inside->addWidget(_spinner, 0, Qt::AlignCenter);
    connect(_continue, &QPushButton::clicked, this, [this] { proceed(); });
    TourTarget::mark(_continue, QStringLiteral("closureStart"));
    actions->addWidget(_cancel, 1);
    actions->addWidget(_continue, 1);
    column->addSpacing(6);
    column->addLayout(actions);
    setFocusProxy(_continue);
}

QCoro::Task<void> SecurityWarningDialog::proceed() {
    // A second press while waiting closes nothing twice.
    if (_busy) co_return;
    _busy = true;
    _cancel->setEnabled(false);
    _continue->setEnabled(false);
    _continue->setText(QString());
    _spinner->show();
    QPointer<SecurityWarningDialog> self(this);
    co_await delay(_providers.read(timersProvider), kContinuePause);
    if (!self) co_return;
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

QCoro::Task<bool> SecurityWarningDialog::show(QWidget* context, AppContext& providers) {
    DialogHost* host = DialogHost::of(context);
    if (!host) co_return false;
    QCoro::Task<QVariant> shown = host->present(new SecurityWarningDialog(providers));
    const QVariant answer = co_await std::move(shown);
    co_return answer.isValid() && answer.toBool();
}

#include "moc_security_warning_dialog.cpp"
