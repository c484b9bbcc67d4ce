#include "presentation/screens/register/shifts/confirm_shift_closure_dialog.h"

#include "core/delay.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmShiftClosureDialog::ConfirmShiftClosureDialog(Timers& timers, QWidget* parent)
    : SurfacePanel(20, parent), _timers(timers) {
    setObjectName(QStringLiteral("confirmShiftClosureDialog"));
    // A fixed width keeps the wrapped text's height exact.
    setFixedWidth(kMaxWidth);
    setShadow(Shadow::elevated);
    const QColor warning = look::warning(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 26, 28, 22);
    column->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("person_off"), warning, 34, devicePixelRatioF()));
    icon->setFixedSize(68, 68);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 34px;")
                            .arg(look::withOpacity(warning, 0.12).name(QColor::HexArgb)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("¿Finalizar turno operativo?"), this);
    title->setObjectName(QStringLiteral("confirmShiftTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("confirmShiftText"));
    text->setTextFormat(Qt::RichText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setText(QStringLiteral("Estás a punto de cerrar tu sesión. La <b style=\"color: %1;\">Caja Global "
                                 "permanecerá ABIERTA</b> para que el siguiente cajero pueda continuar operando.")
                      .arg(warning.name()));
    column->addWidget(text);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancel->setObjectName(QStringLiteral("confirmShiftCancel"));
    _cancel->setProperty("appButton", QStringLiteral("outlined"));
    _cancel->setMinimumHeight(46);
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->close(false);
    });
    _continue = new QPushButton(QStringLiteral("Continuar"), this);
    _continue->setObjectName(QStringLiteral("confirmShiftContinue"));
    _continue->setMinimumHeight(46);
    auto* inside = new QHBoxLayout(_continue);
    inside->setContentsMargins(0, 0, 0, 0);
    _spinner = new BusyIndicator(20, _continue, Qt::white);
    _spinner->hide();
    inside->addWidget(_spinner, 0, Qt::AlignCenter);
    connect(_continue, &QPushButton::clicked, this, [this] { proceed(); });
    actions->addWidget(_cancel, 1);
    actions->addWidget(_continue, 1);
    column->addSpacing(6);
    column->addLayout(actions);
    setFocusProxy(_continue);
}

QCoro::Task<void> ConfirmShiftClosureDialog::proceed() {
    if (_busy) co_return;
    _busy = true;
    _cancel->setEnabled(false);
    _continue->setEnabled(false);
    _continue->setText(QString());
    _spinner->show();
    QPointer<ConfirmShiftClosureDialog> self(this);
    co_await delay(_timers, kContinuePause);
    if (!self) co_return;
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

QCoro::Task<bool> ConfirmShiftClosureDialog::show(QWidget* context, Timers& timers) {
    DialogHost* host = DialogHost::of(context);
    if (!host) co_return false;
    QCoro::Task<QVariant> shown = host->present(new ConfirmShiftClosureDialog(timers));
    const QVariant answer = co_await std::move(shown);
    co_return answer.isValid() && answer.toBool();
}

#include "moc_confirm_shift_closure_dialog.cpp"
