/*
 * Counts the closure's open shifts once, while the dialog is being constructed, and shapes the
 * whole question around whether there are some. The count picks the icon, tone, title, text and
 * summary box, which are collected in one set of fields and handed to the shared confirm dialog to
 * lay out. Nothing is closed here: show only brings back the answer, and the caller acts on it.
 */
#include "presentation/screens/register/current_closure/confirm_global_closure_dialog.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/design/app_tone.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// `warning` wins over `ok` when both are set. With neither, the row has no icon and its value is
// written in the plain text colour.
QWidget* statusRow(const QString& label, const QString& value, bool ok, bool warning, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(6);
    auto* name = new QLabel(label, row);
    setAppTone(name, AppTone::muted);
    line->addWidget(name, 1);
    // The icon needs a real colour while the text takes a tone, so this choice and the one for the
    // tone below must stay in step.
    const QColor colour = warning ? look::warning(parent) : ok ? look::success(parent) : look::onSurface(parent);
    if (warning || ok) {
        auto* mark = new QLabel(row);
        mark->setPixmap(AppIcons::pixmap(warning ? QStringLiteral("warning") : QStringLiteral("check_circle"), colour,
                                         18, parent->devicePixelRatioF()));
        line->addWidget(mark);
    }
    auto* text = new QLabel(value, row);
    text->setObjectName(QStringLiteral("statusRowValue"));
    setAppTone(text, warning ? AppTone::warning : ok ? AppTone::success : AppTone::onSurface);
    text->setStyleSheet(QStringLiteral("font-weight: 700;"));
    line->addWidget(text);
    return row;
}

int ConfirmGlobalClosureDialog::pendingShiftCount(const RegisterScreenDeps& deps, qint64 closureId) {
    try {
        int pending = 0;
        // Only the exact status "open" counts; a shift in another status is left out.
        for (const WorkShiftModel& shift : deps.workShiftRepository.get().getShiftsByClosure(closureId))
            if (shift.status == QLatin1String("open")) ++pending;
        return pending;
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("Error buscando turnos pendientes: ") + exceptionMessage(error));
        return 0;
    }
}

// The base dialog is set up before the shifts are read, and the count is kept in `_pending`, so
// the number in the box, the number in the text and pendingShifts() agree. It is not read again
// while the dialog is open.
ConfirmGlobalClosureDialog::ConfirmGlobalClosureDialog(const RegisterScreenDeps& deps, qint64 closureId,
                                                       QWidget* parent)
    : BusyConfirmDialog(deps.timers.get(), parent), _pending(pendingShiftCount(deps, closureId)) {
    const bool pending = _pending > 0;
    const QColor colour = pending ? look::warning(this) : look::error(this);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("confirmGlobalStatus"));
    box->setStyleSheet(QStringLiteral("#confirmGlobalStatus { border: 1px solid %1; border-radius: 12px; }")
                           .arg(look::border(this).name(QColor::HexArgb)));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(14, 8, 14, 8);
    // Exactly one of `ok` and `warning` is set here: 0 shifts gives a check mark, 2 shifts give a
    // warning sign beside "2".
    rows->addWidget(statusRow(QStringLiteral("Turnos pendientes:"), QString::number(_pending), !pending, pending, box));
    auto* divider = new QFrame(box);
    divider->setFrameShape(QFrame::HLine);
    setAppTone(divider, AppTone::border);
    rows->addWidget(divider);
    // The action line carries the check mark in both forms; only its wording tells whether shifts
    // will be closed along with the day.
    rows->addWidget(statusRow(QStringLiteral("Acción:"),
                              pending ? QStringLiteral("Cierre Automático + Global") : QStringLiteral("Cierre Global"),
                              true, false, box));

    BusyConfirmFields fields;
    fields.name = QStringLiteral("confirmGlobalClosureDialog");
    fields.width = kMaxWidth;
    fields.icon = pending ? QStringLiteral("warning") : QStringLiteral("store");
    fields.tone = colour;
    fields.title = pending ? QStringLiteral("Turnos Pendientes Detectados") : QStringLiteral("Cierre de Caja Global");
    fields.titleName = QStringLiteral("confirmGlobalTitle");
    // The count is filled in only in this branch, as the other text has no placeholder. With 2
    // open shifts it reads "Hay 2 turno(s) abierto(s)".
    fields.text = pending ? QStringLiteral(
                                "Atención: Hay %1 turno(s) abierto(s) de otro(s) usuario(s). Al "
                                "finalizar el día, el sistema cerrará estos turnos automáticamente.")
                                .arg(_pending)
                          : QStringLiteral(
                                "Todos los turnos operativos han sido cerrados correctamente. "
                                "El sistema está listo para finalizar el día.");
    fields.textName = QStringLiteral("confirmGlobalText");
    fields.extra = box;
    fields.cancelName = QStringLiteral("confirmGlobalCancel");
    fields.confirmLabel = QStringLiteral("FINALIZAR DÍA");
    fields.confirmName = QStringLiteral("confirmGlobalFinish");
    fields.confirmLook = ConfirmLook::solid;
    fields.pause = kFinishPause;
    // Comes last because it takes the finished fields, including the summary box built above.
    build(fields);
}

// The factory captures its own copy of `deps` and the id, so it does not depend on the caller's
// reference when it runs.
QCoro::Task<bool> ConfirmGlobalClosureDialog::show(QWidget* context, const RegisterScreenDeps& deps, qint64 closureId) {
    return ask(context, [deps, closureId] { return new ConfirmGlobalClosureDialog(deps, closureId); });
}

#include "moc_confirm_global_closure_dialog.cpp"
