/*
 * Closes a register closure by one of three routes, chosen in handleGlobalClose from whether
 * shifts are on and whether the user has an open shift. With shifts on, the routes end in
 * _performAutomaticGlobalClose, which saves the closure and reports by toast; with shifts off,
 * ClosureDetailModal takes over after the warning. Each dialog is awaited, and widgets may go away
 * meanwhile, so they are held in QPointers and looked at again after each wait. While the closing
 * runs, globalClosingInProgress is true, and FiscalClosureScreen disables itself on it.
 */
#include "presentation/screens/register/current_closure/global_close.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closing/closure_detail_modal.h"
#include "presentation/screens/register/closing/fiscal_closure_service.h"
#include "presentation/screens/register/current_closure/confirm_global_closure_dialog.h"
#include "presentation/screens/register/current_closure/security_warning_dialog.h"
#include "presentation/screens/register/shifts/close_shift_modal.h"
#include "presentation/widgets/common/app_icons.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

using namespace std::chrono_literals;

namespace {

QString word(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// False for a deleted widget and also for one that still exists but is hidden, so a card that was
// hidden and waits for deletion already counts as gone.
bool shown(const QPointer<QWidget>& widget) { return widget && widget->isVisible(); }

// Kept apart from invalidateRegister because handleGlobalClose needs the shift read again once it
// is counted, while the register itself is still open.
void invalidateShifts(const RegisterScreenDeps& deps) { deps.currentWorkShift.get().refresh(); }

// Renews the closure list, the open closure and the shift together, since closing the register
// touches all three and the page is drawn from them.
void invalidateRegister(const RegisterScreenDeps& deps) {
    deps.fiscalClosures.get().invalidate();
    deps.currentClosure.get().invalidate();
    invalidateShifts(deps);
}

// The one window that outlives the register screen.
QWidget* rootOf(QWidget* widget) { return widget ? widget->window() : nullptr; }

// Asks for the closure by id at each call instead of trusting the copy on the card, which may be
// older than the last closing. An id that finds no closure counts as not open.
bool closureStillOpen(const RegisterScreenDeps& deps, qint64 closureId) {
    const std::optional<FiscalClosureModel> closure = deps.fiscalClosures.get().getClosureById(closureId);
    return closure && closure->status == ClosureStatus::open;
}

}  // namespace

// Works in two passes: it gathers the open shifts, then closes them one by one with the amounts
// each was expected to hold. With no open shift it answers 0 and shows no toast.
int GlobalClose::closeOpenShifts(QWidget* context, const RegisterScreenDeps& deps, qint64 closureId) {
    int closed = 0;
    try {
        WorkShiftRepository& shifts = deps.workShiftRepository.get();
        // Gathered before anything is closed, so the toast can give the full number; of three
        // shifts with one already closed, it says 2.
        std::vector<WorkShiftModel> open;
        for (const WorkShiftModel& shift : shifts.getShiftsByClosure(closureId))
            if (shift.status == QLatin1String("open")) open.push_back(shift);
        if (open.empty()) return 0;
        ToastOptions note;
        note.kind = ToastKind::warning;
        note.duration = 2s;
        Toast::showMessage(context,
                           QStringLiteral("Cerrando %1 turno(s) pendientes automáticamente...").arg(open.size()), note);
        FiscalClosureNotifier& register_ = deps.fiscalClosures.get();
        for (const WorkShiftModel& shift : open) {
            // The counted amounts go in empty, so the difference in cash is zero minus what was
            // expected: a shift that should hold 120.00 in "Efectivo" is closed with -120.00.
            const MethodAmounts expected = shifts.getShiftTotalsBreakdown(shift.id);
            const double cash = expected.value(QStringLiteral("Efectivo"));
            register_.closeCurrentShift(MethodAmounts{}, expected, QString::fromUtf8(kShiftObservation), shift.id,
                                        -cash, 0.0);
            ++closed;
        }
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("Error cerrando turnos huérfanos: ") + exceptionMessage(error));
    }
    return closed;
}

// deps comes by value because the coroutine outlives the call that started it; a reference could
// dangle after the first wait. The checks between the steps decide who must still be there: the
// card up to the shift count, only the window after it.
QCoro::Task<void> GlobalClose::handleGlobalClose(QWidget* card, RegisterScreenDeps deps, qint64 closureId,
                                                 bool shiftsOn, std::optional<WorkShiftModel> shift) {
    LogSink::log(QStringLiteral("🔒 [CerrarCaja] areShiftsEnabled=%1 activeShift=%2")
                     .arg(word(shiftsOn), shift ? QString::number(shift->id) : QStringLiteral("null")));
    // A closure closed already (a closing that failed after its close) has nothing left to close.
    if (!closureStillOpen(deps, closureId)) co_return;
    // Both are taken before the first wait, since a card that has gone can no longer be asked for
    // its window.
    QPointer<QWidget> self(card);
    QPointer<QWidget> root(rootOf(card));

    // Needs both: with shifts off, a shift passed in is ignored and the count dialog route below
    // is taken.
    if (shiftsOn && shift) {
        QCoro::Task<bool> warning = SecurityWarningDialog::show(card, deps);
        const bool proceed = co_await std::move(warning);
        LogSink::log(QStringLiteral("🔒 [CerrarCaja] proceed=") + word(proceed));
        if (!proceed) co_return;
        if (!shown(self)) {
            LogSink::log(
                QStringLiteral("🔒 [CerrarCaja] ⚠️ SE SALTÓ CloseShiftModal: context ya no estaba "
                               "montado tras _SecurityWarningDialog."));
            co_return;
        }
        // The plain card pointer can be used here because shown(self) has just held and nothing
        // was awaited in between.
        QCoro::Task<bool> counting = showCloseShiftModal(card, deps, *shift);
        const bool shiftClosed = co_await std::move(counting);
        LogSink::log(QStringLiteral("🔒 [CerrarCaja] shiftClosed=%1 context.mounted=%2")
                         .arg(word(shiftClosed), word(shown(self))));
        // A count that was not completed stops everything here, so the register stays open along
        // with the user's shift.
        if (!shiftClosed) co_return;
        // The shift is closed by now whatever happens to the register, so its provider is
        // refreshed before the remaining steps, each of which may still end the routine.
        invalidateShifts(deps);
        LogSink::log(QStringLiteral("🔒 [CerrarCaja] tras invalidar, context.mounted=%1, stableContext=%2 -> "
                                    "llamando _performAutomaticGlobalClose")
                         .arg(word(shown(self)), word(shown(root))));
        // From here the window stands in for the card, which may vanish when the shift is
        // refreshed; the card's state is logged above but no longer decides anything.
        if (!shown(root)) {
            LogSink::log(
                QStringLiteral("🔒 [CerrarCaja] ⚠️ SE SALTÓ _performAutomaticGlobalClose: ni "
                               "siquiera el contexto raíz estaba disponible."));
            co_return;
        }
        // Other users' shifts still open would stay open on a closed register:
        // they are listed and closed first, as when the user has no shift.
        if (ConfirmGlobalClosureDialog::pendingShiftCount(deps, closureId) > 0) {
            // Refusing here leaves the register and the other shifts open, but the user's own
            // shift, already counted, stays closed.
            QCoro::Task<bool> confirming = ConfirmGlobalClosureDialog::show(root, deps, closureId);
            const bool confirmed = co_await std::move(confirming);
            if (!confirmed || !shown(root)) co_return;
            closeOpenShifts(root, deps, closureId);
        }
        QCoro::Task<void> closing = _performAutomaticGlobalClose(root, deps, closureId);
        co_await std::move(closing);
        co_return;
    }

    // No shifts to close on this route: after the warning, the detail dialog does the count and
    // the closing, and its answer is not used here.
    if (!shiftsOn) {
        QCoro::Task<bool> warning = SecurityWarningDialog::show(card, deps);
        const bool proceed = co_await std::move(warning);
        if (!proceed || !shown(self)) co_return;
        QCoro::Task<std::optional<bool>> counting = ClosureDetailModal::present(card, deps, false);
        co_await std::move(counting);
        co_return;
    }

    // Reached only with shifts on and no shift of the user's own. The confirmation comes even when
    // no shift is pending, unlike the route above, which asks only when the pending count is above
    // zero.
    QCoro::Task<bool> confirming = ConfirmGlobalClosureDialog::show(card, deps, closureId);
    const bool confirmed = co_await std::move(confirming);
    if (!confirmed || !shown(self)) co_return;
    closeOpenShifts(card, deps, closureId);
    if (!shown(root)) co_return;
    QCoro::Task<void> closing = _performAutomaticGlobalClose(root, deps, closureId);
    co_await std::move(closing);
}

// Saves the closure with empty counts, then tells the user how it went. Messages depend on the
// window still being shown; the saving and the renewal of the providers do not.
QCoro::Task<void> GlobalClose::_performAutomaticGlobalClose(QWidget* stableContext, RegisterScreenDeps deps,
                                                            qint64 closureId) {
    LogSink::log(QStringLiteral("🔒 [CerrarCaja] _performAutomaticGlobalClose INICIO closureId=%1").arg(closureId));
    QPointer<QWidget> context(stableContext);
    StateHolder<bool>& closing = deps.globalClosingInProgress.get();
    // Set before the first wait, so that the page is already disabled while the report is made and
    // a second press cannot start another closing from it.
    closing.set(true);
    ToastOptions working;
    working.duration = 2s;
    working.progress = true;
    Toast::showMessage(stableContext, QStringLiteral("Generando reporte global y enviando correo..."), working);
    std::optional<QString> failure;
    try {
        QCoro::Task<ClosingOutcome> saving = FiscalClosureService::saveFiscalClosureDetails(
            closureId, deps, stableContext, ClosingCounts{}, QString::fromUtf8(kClosingObservation));
        const ClosingOutcome outcome = co_await std::move(saving);
        LogSink::log(QStringLiteral("🔒 [CerrarCaja] saveFiscalClosureDetails completado OK"));
        // Closed is closed: a later step that failed is a warning, not a reason to keep the day open.
        invalidateRegister(deps);
        // Checked in order of weight: a failed later step or an earlier closing first, then a note
        // about the mail, and the success message only when neither applies. If both failure and
        // alreadyClosed are set, the failure text is shown.
        if (shown(context)) {
            ToastOptions done;
            if (outcome.failure || outcome.alreadyClosed) {
                done.kind = ToastKind::warning;
                done.icon = AppIcons::icon(QStringLiteral("warning"), Qt::white);
                Toast::showMessage(context,
                                   outcome.failure ? QStringLiteral("La caja quedó cerrada, pero falló un paso "
                                                                    "posterior: ") +
                                                         *outcome.failure
                                                   : QStringLiteral("Esta caja ya estaba cerrada."),
                                   done);
            } else if (const std::optional<QString> note = closingMailNote(outcome)) {
                done.kind = ToastKind::warning;
                done.icon = AppIcons::icon(QStringLiteral("warning"), Qt::white);
                Toast::showMessage(context, QStringLiteral("¡Día finalizado! Caja cerrada. ") + *note, done);
            } else {
                done.kind = ToastKind::success;
                done.icon = AppIcons::icon(QStringLiteral("check_circle"), Qt::white);
                Toast::showMessage(context, QStringLiteral("¡Día finalizado! Caja cerrada y reportes enviados."), done);
            }
        }
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure) {
        LogSink::log(QStringLiteral("🔒 [CerrarCaja] ❌ ERROR en _performAutomaticGlobalClose: ") + *failure, *failure);
        // A failure after the closure was marked closed still ends the day.
        const bool closedAnyway = !closureStillOpen(deps, closureId);
        // The providers are renewed only if the closure is no longer open; otherwise the card
        // rightly goes on showing an open register, and the toast is an error and not a warning.
        if (closedAnyway) invalidateRegister(deps);
        if (shown(context)) {
            ToastOptions message;
            message.kind = closedAnyway ? ToastKind::warning : ToastKind::error;
            Toast::showMessage(context, QStringLiteral("Error en cierre global: ") + *failure, message);
        }
    }
    // Reached after a success and after a caught exception alike, because the catch only stores
    // the text. An early return added above would leave the page disabled.
    closing.set(false);
}
