#include "presentation/screens/register/current_closure/confirm_global_closure_dialog.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* statusRow(const QString& label, const QString& value, bool ok, bool warning, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(6);
    auto* name = new QLabel(label, row);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(look::muted(parent).name()));
    line->addWidget(name, 1);
    const QColor colour = warning ? look::warning(parent) : ok ? look::success(parent) : look::onSurface(parent);
    if (warning || ok) {
        auto* mark = new QLabel(row);
        mark->setPixmap(AppIcons::pixmap(warning ? QStringLiteral("warning") : QStringLiteral("check_circle"), colour,
                                         18, parent->devicePixelRatioF()));
        line->addWidget(mark);
    }
    auto* text = new QLabel(value, row);
    text->setObjectName(QStringLiteral("statusRowValue"));
    text->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(colour.name()));
    line->addWidget(text);
    return row;
}

int ConfirmGlobalClosureDialog::pendingShiftCount(AppContext& providers, qint64 closureId) {
    try {
        int pending = 0;
        for (const WorkShiftModel& shift : providers.read(workShiftRepositoryProvider).getShiftsByClosure(closureId))
            if (shift.status == QLatin1String("open")) ++pending;
        return pending;
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("Error buscando turnos pendientes: ") + exceptionMessage(error));
        return 0;
    }
}

ConfirmGlobalClosureDialog::ConfirmGlobalClosureDialog(AppContext& providers, qint64 closureId, QWidget* parent)
    : SurfacePanel(20, parent), _providers(providers), _pending(pendingShiftCount(providers, closureId)) {
    setObjectName(QStringLiteral("confirmGlobalClosureDialog"));
    setFixedWidth(kMaxWidth);
    setShadow(Shadow::elevated);
    const bool pending = _pending > 0;
    const QColor colour = pending ? look::warning(this) : look::error(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 26, 28, 22);
    column->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(pending ? QStringLiteral("warning") : QStringLiteral("store"), colour, 34,
                                     devicePixelRatioF()));
    icon->setFixedSize(68, 68);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 34px;")
                            .arg(look::withOpacity(colour, 0.12).name(QColor::HexArgb)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new QLabel(
        pending ? QStringLiteral("Turnos Pendientes Detectados") : QStringLiteral("Cierre de Caja Global"), this);
    title->setObjectName(QStringLiteral("confirmGlobalTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    auto* text = new QLabel(pending ? QStringLiteral("Atención: Hay %1 turno(s) abierto(s) de otro(s) usuario(s). Al "
                                                     "finalizar el día, el sistema cerrará estos turnos "
                                                     "automáticamente.")
                                          .arg(_pending)
                                    : QStringLiteral("Todos los turnos operativos han sido cerrados correctamente. "
                                                     "El sistema está listo para finalizar el día."),
                            this);
    text->setObjectName(QStringLiteral("confirmGlobalText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("confirmGlobalStatus"));
    box->setStyleSheet(QStringLiteral("#confirmGlobalStatus { border: 1px solid %1; border-radius: 12px; }")
                           .arg(look::border(this).name(QColor::HexArgb)));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(14, 8, 14, 8);
    rows->addWidget(statusRow(QStringLiteral("Turnos pendientes:"), QString::number(_pending), !pending, pending, box));
    auto* divider = new QFrame(box);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::border(this).name(QColor::HexArgb)));
    rows->addWidget(divider);
    rows->addWidget(statusRow(QStringLiteral("Acción:"),
                              pending ? QStringLiteral("Cierre Automático + Global") : QStringLiteral("Cierre Global"),
                              true, false, box));
    column->addWidget(box);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancel->setObjectName(QStringLiteral("confirmGlobalCancel"));
    _cancel->setProperty("appButton", QStringLiteral("outlined"));
    _cancel->setMinimumHeight(46);
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (auto* layer = DialogLayer::of(this)) layer->close(false);
    });
    _finish = new QPushButton(QStringLiteral("FINALIZAR DÍA"), this);
    _finish->setObjectName(QStringLiteral("confirmGlobalFinish"));
    _finish->setMinimumHeight(46);
    _finish->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                          "border-radius: 10px; font-weight: 700; }")
                               .arg(colour.name()));
    auto* inside = new QHBoxLayout(_finish);
    inside->setContentsMargins(0, 0, 0, 0);
    _spinner = new BusyIndicator(20, _finish, Qt::white);
    _spinner->hide();
    inside->addWidget(_spinner, 0, Qt::AlignCenter);
    connect(_finish, &QPushButton::clicked, this, [this] { finish(); });
    actions->addWidget(_cancel, 1);
    actions->addWidget(_finish, 1);
    column->addSpacing(6);
    column->addLayout(actions);
    setFocusProxy(_finish);
}

QCoro::Task<void> ConfirmGlobalClosureDialog::finish() {
    if (_busy) co_return;
    _busy = true;
    _cancel->setEnabled(false);
    _finish->setEnabled(false);
    _finish->setText(QString());
    _spinner->show();
    QPointer<ConfirmGlobalClosureDialog> self(this);
    co_await delay(_providers.read(timersProvider), kFinishPause);
    if (!self) co_return;
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

QCoro::Task<bool> ConfirmGlobalClosureDialog::show(QWidget* context, AppContext& providers, qint64 closureId) {
    DialogHost* host = DialogHost::of(context);
    if (!host) co_return false;
    QCoro::Task<QVariant> shown = host->present(new ConfirmGlobalClosureDialog(providers, closureId));
    const QVariant answer = co_await std::move(shown);
    co_return answer.isValid() && answer.toBool();
}

#include "moc_confirm_global_closure_dialog.cpp"
