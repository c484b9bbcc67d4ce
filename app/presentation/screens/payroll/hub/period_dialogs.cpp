/*
 * Builds the two modal dialogs that open and close a payroll period, and runs the work behind
 * their confirm buttons. The show functions create a dialog and wait on its layer, which neither
 * the barrier nor Escape can dismiss. A click on confirm starts a coroutine that marks the dialog
 * as processing, calls the current period provider and then either closes the layer or re-enables
 * the controls for another try. The dialog may be gone after each wait, so the coroutines check a
 * guarded pointer before touching it again. Results are told through a toast anchored to the
 * dialog host.
 */
#include "presentation/screens/payroll/hub/period_dialogs.h"

#include "core/delay.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/payroll/hub/period_texts.h"
#include "presentation/screens/payroll/widgets/progress_button.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The width may vary by only 40 pixels under the maximum: 360 to 400 for the opening dialog, 380
// to 420 for the closing one.
QVBoxLayout* dialogColumn(SurfacePanel* dialog, int maxWidth) {
    dialog->setShadow(SurfacePanel::Shadow::elevated);
    dialog->setMaximumWidth(maxWidth);
    dialog->setMinimumWidth(maxWidth - 40);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(28, 28, 28, 24);
    column->setSpacing(12);
    return column;
}

// Rendered at the parent's device pixel ratio so the 44-pixel icon stays sharp on scaled screens.
QLabel* iconLabel(const QString& icon, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(icon, color, 44, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* centredText(const QString& text, int size, int weight, AppTone color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    setTextStyle(label, size, weight, color);
    return label;
}

QPushButton* cancelButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(QStringLiteral("Cancelar"), parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setStyleSheet(outlinedButtonStyle(look::muted(parent)));
    return button;
}

// Does nothing when the dialog has no layer or the layer has already finished, so a second close
// request is harmless.
void closeLayerOf(QWidget* dialog) {
    if (DialogLayer* layer = DialogLayer::of(dialog); layer && !layer->isFinished()) layer->close(true);
}

// True only while the dialog object exists and its layer is still open. The pointer is tested
// first because a destroyed dialog cannot be asked for its layer.
bool stillShown(const QPointer<QWidget>& dialog) {
    if (!dialog) return false;
    DialogLayer* layer = DialogLayer::of(dialog);
    return layer && !layer->isFinished();
}

// Earlier messages are cleared first, so a retry replaces the previous error instead of adding to
// it. The context must outlast the dialog, which is why callers pass the dialog host.
void showNote(const QWidget* context, const QString& text, ToastKind kind, const QString& icon,
              std::chrono::milliseconds duration = 4s) {
    Toast::clearMessages(context);
    ToastOptions options;
    options.kind = kind;
    options.duration = duration;
    options.icon = AppIcons::icon(icon, Qt::white);
    Toast::showMessage(context, text, options);
}

// With both ways of dismissal switched off, the wait ends through closeLayerOf(), called by the
// cancel button or by a finished confirm().
QCoro::Task<void> presentUndismissable(QWidget* context, QWidget* dialog) {
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    QCoro::Task<void> shown = DialogHost::openAndWait(context, dialog, options);
    co_await std::move(shown);
}

}  // namespace

// The day text is fixed here and used twice, as the large date on screen and in the name of the
// period, so what the user confirms is what gets stored.
OpenPeriodDialog::OpenPeriodDialog(const PayrollScreenDeps& deps, QString dayText, QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps), _dayText(std::move(dayText)) {
    setObjectName(QStringLiteral("openPeriodDialog"));
    QVBoxLayout* column = dialogColumn(this, kMaxWidth);
    column->addWidget(iconLabel(QStringLiteral("calendar_today"), look::primary(this), this));
    column->addWidget(centredText(QStringLiteral("Abrir Nuevo Periodo"), 20, QFont::Bold, AppTone::onSurface, this));
    column->addWidget(
        centredText(QStringLiteral("Se iniciará el registro con fecha:"), 14, QFont::Normal, AppTone::muted, this));
    QLabel* date = centredText(_dayText, 28, QFont::Bold, AppTone::primary, this);
    date->setObjectName(QStringLiteral("openPeriodDate"));
    column->addWidget(date);
    column->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    _cancel = cancelButton(this, "openPeriodCancel");
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (!_processing) closeLayerOf(this);
    });
    _confirm = new ProgressButton(QIcon(), QStringLiteral("Confirmar"), this);
    _confirm->setObjectName(QStringLiteral("openPeriodConfirm"));
    _confirm->setStyleSheet(filledButtonStyle(look::primary(this)));
    connect(_confirm, &QPushButton::clicked, this, [this] {
        // The click handler is no coroutine itself, so the task is handed to QCoro::connect with
        // an empty callback; confirm() reports its own result.
        if (!_processing) QCoro::connect(confirm(), this, [] {});
    });
    buttons->addWidget(_cancel, 1);
    buttons->addWidget(_confirm, 1);
    column->addLayout(buttons);
}

// The flag and the buttons change together: the flag stops calls made from code, the disabled
// buttons stop clicks.
void OpenPeriodDialog::setProcessing(bool processing) {
    _processing = processing;
    _cancel->setEnabled(!processing);
    _confirm->setEnabled(!processing);
    _confirm->setBusy(processing);
}

QCoro::Task<void> OpenPeriodDialog::confirm() {
    // confirm() is public and can be called without the button, so a second run is refused here
    // too.
    if (_processing) co_return;
    // Survives the dialog: it turns null if the dialog is destroyed while the coroutine is
    // suspended, when this would dangle.
    QPointer<QWidget> self(this);
    setProcessing(true);
    Timers& timers = _deps.timers.get();
    // The busy state shows for one second before anything is stored. If the dialog goes away in
    // that time, the check below returns and no period is opened.
    co_await delay(timers, 1s);
    if (!stillShown(self)) co_return;
    bool opened = true;
    try {
        // For 5 March 2025 the name becomes "Periodo del 5/3/2025". An exception is logged and
        // turned into the flag, so the dialog can leave its busy state.
        _deps.currentPeriod.get().openPeriod(QStringLiteral("Periodo del ") + _dayText);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo abrir el periodo"), error);
        opened = false;
    }
    // By now the period may already be open; returning here drops only the message, not the stored
    // change.
    if (!stillShown(self)) co_return;
    // Taken before the layer closes, because the toast has to hang on the host and not on a dialog
    // that is going away.
    QWidget* anchor = DialogHost::of(this);
    if (!opened) {
        // The dialog stays open with its buttons enabled again, so the user can retry or cancel.
        setProcessing(false);
        showNote(anchor, QStringLiteral("No se pudo abrir el periodo. Intenta de nuevo."), ToastKind::error,
                 QStringLiteral("error_outline"));
        co_return;
    }
    closeLayerOf(this);
    showNote(anchor, QStringLiteral("Periodo abierto correctamente"), ToastKind::success,
             QStringLiteral("check_circle"));
}

ClosePeriodDialog::ClosePeriodDialog(const PayrollScreenDeps& deps, bool mayPrint, QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps), _mayPrint(mayPrint) {
    setObjectName(QStringLiteral("closePeriodDialog"));
    QVBoxLayout* column = dialogColumn(this, kMaxWidth);
    column->addWidget(iconLabel(QStringLiteral("warning"), look::warning(this), this));
    column->addWidget(centredText(QStringLiteral("Cerrar Periodo Actual"), 20, QFont::Bold, AppTone::onSurface, this));
    column->addWidget(
        centredText(QStringLiteral("Esto cerrará el registro de movimientos de planilla del periodo actual."), 14,
                    QFont::Normal, AppTone::muted, this));
    column->addSpacing(4);
    _email = new QCheckBox(QStringLiteral("Enviar al correo"), this);
    _email->setObjectName(QStringLiteral("closePeriodEmail"));
    _email->setChecked(true);
    column->addWidget(_email);
    _print = new QCheckBox(QStringLiteral("Imprimir"), this);
    _print->setObjectName(QStringLiteral("closePeriodPrint"));
    column->addWidget(_print);
    // The note warns in advance of the password that confirm() will ask for when printing is
    // ticked without the permission.
    if (!_mayPrint) {
        auto* note = new QLabel(QStringLiteral("El reporte impreso muestra los salarios de todos los empleados — se "
                                               "pedirá contraseña de administrador."),
                                this);
        note->setObjectName(QStringLiteral("closePeriodPrintNote"));
        note->setWordWrap(true);
        note->setContentsMargins(26, 0, 0, 0);
        setTextStyle(note, 12, QFont::Normal, AppTone::muted);
        column->addWidget(note);
    }
    column->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    _cancel = cancelButton(this, "closePeriodCancel");
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (!_processing) closeLayerOf(this);
    });
    _confirm = new ProgressButton(QIcon(), QStringLiteral("Confirmar"), this);
    _confirm->setObjectName(QStringLiteral("closePeriodConfirm"));
    _confirm->setStyleSheet(filledButtonStyle(look::error(this)));
    connect(_confirm, &QPushButton::clicked, this, [this] {
        if (!_processing) QCoro::connect(confirm(), this, [] {});
    });
    buttons->addWidget(_cancel, 1);
    buttons->addWidget(_confirm, 1);
    column->addLayout(buttons);
}

void ClosePeriodDialog::setProcessing(bool processing) {
    _processing = processing;
    // The checkboxes are locked as well, so the choices read during confirm() are those made
    // before the click, even after the wait for the password.
    for (QWidget* control : std::initializer_list<QWidget*>{_email, _print, _cancel, _confirm})
        control->setEnabled(!processing);
    _confirm->setBusy(processing);
}

QCoro::Task<void> ClosePeriodDialog::confirm() {
    if (_processing) co_return;
    QPointer<QWidget> self(this);
    setProcessing(true);
    bool print = _print->isChecked();
    // Refusing the password drops the printing but not the closing. With both boxes ticked and the
    // password refused, closePeriod() gets print false and email true.
    if (print && !_mayPrint) {
        QCoro::Task<bool> asking = AdminUnlockDialog::show(this, _deps.authRepository.get());
        const bool accepted = co_await std::move(asking);
        // The members read next belong to the dialog, so a destroyed dialog ends the run before
        // the period is closed.
        if (!self) co_return;
        if (!accepted) print = false;
    }
    const bool email = _email->isChecked();
    // Stays empty in two cases, an exception or a close that returns no value, and both lead to
    // the same error message below.
    std::optional<PayrollCloseResult> result;
    try {
        QCoro::Task<std::optional<PayrollCloseResult>> closing =
            _deps.currentPeriod.get().closePeriod(this, print, email);
        result = co_await std::move(closing);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo cerrar el periodo"), error);
    }
    // The close has already run at this point, so leaving here skips only the feedback.
    if (!stillShown(self)) co_return;
    QWidget* anchor = DialogHost::of(this);
    if (!result) {
        setProcessing(false);
        showNote(anchor, QStringLiteral("No se pudo cerrar el periodo. Intenta de nuevo."), ToastKind::error,
                 QStringLiteral("error_outline"));
        co_return;
    }
    // A failed e-mail or print does not keep the dialog open: the period is closed by then, and
    // closeOutcome() puts those failures into the message.
    closeLayerOf(this);
    const period_texts::CloseOutcome outcome = period_texts::closeOutcome(*result);
    showNote(anchor, outcome.text, outcome.kind, outcome.icon, outcome.duration);
}

QCoro::Task<void> showOpenPeriodDialog(QWidget* context, PayrollScreenDeps deps) {
    // The date is read once, when the dialog is created, so it does not change if midnight passes
    // while the dialog is open.
    const QDate today = deps.clock.get().now().date();
    QCoro::Task<void> shown = presentUndismissable(context, new OpenPeriodDialog(deps, period_texts::dayText(today)));
    co_await std::move(shown);
}

QCoro::Task<void> showClosePeriodDialog(QWidget* context, PayrollScreenDeps deps, bool mayPrint) {
    QCoro::Task<void> shown = presentUndismissable(context, new ClosePeriodDialog(deps, mayPrint));
    co_await std::move(shown);
}

#include "moc_period_dialogs.cpp"
