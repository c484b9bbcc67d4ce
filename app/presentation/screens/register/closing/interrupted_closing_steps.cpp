/*
 * Picks up the record that an interrupted closing left on the disk and offers to finish its steps.
 * The record is checked against the stored closure, the user is asked, the report data is rebuilt
 * from what was stored, and FiscalClosureService::runAfterSteps does the rest. Whichever way it
 * ends, the record is cleared, here or inside runAfterSteps, so the same closing is offered once.
 */
#include "presentation/screens/register/closing/interrupted_closing_steps.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closing/closing_after_steps.h"
#include "presentation/screens/register/closing/fiscal_closure_service.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_service.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPointer>
#include <QWidget>

namespace {

// A read error is logged and then looks the same as a closure that does not exist; the caller
// drops the record in both cases.
std::optional<FiscalClosureModel> closureOf(const RegisterScreenDeps& deps, qint64 id) {
    try {
        return deps.fiscalClosureRepository.get().getById(id);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ Error leyendo el cierre interrumpido: ") + exceptionMessage(error), error);
    }
    return std::nullopt;
}

}  // namespace

QString interruptedStepsMessage(const ClosingAfterSteps& owed) {
    QString text = QStringLiteral("El cierre de caja #%1 quedó guardado, pero se interrumpió antes de terminar. ")
                       .arg(owed.closureId);
    // Print already struck off means the report was dealt with, so only mail and backup are
    // offered. With print and backup owed, the text asks about printing and adds the sentence
    // below.
    if (!owed.print)
        return text + QStringLiteral(
                          "¿Desea enviar su reporte por correo y hacer la copia de seguridad, si están "
                          "activados?");
    text += QStringLiteral("¿Desea imprimir su reporte ahora?");
    if (owed.mail || owed.backup)
        text += QStringLiteral(" También se enviará por correo y se hará la copia de seguridad, si están activados.");
    return text;
}

QCoro::Task<void> offerInterruptedClosingSteps(QWidget* context, RegisterScreenDeps deps) {
    const std::optional<ClosingAfterSteps> owed = ClosingAfterStepsFile::read();
    if (!owed) {
        // A file that is not a record is nothing owed.
        ClosingAfterStepsFile::clear();
        co_return;
    }
    const std::optional<FiscalClosureModel> closure = closureOf(deps, owed->closureId);
    // The order matters: the status can be read only once the closure is known to exist. A record
    // whose steps are all struck off is dropped without a question.
    if (!closure || closure->status != ClosureStatus::closed || !owed->any()) {
        ClosingAfterStepsFile::clear();
        co_return;
    }
    const QPointer<QWidget> screen(context);
    LogSink::log(
        QStringLiteral("ℹ️ [CerrarCaja] El cierre #%1 se interrumpió tras guardarse").arg(owed->closureId));
    AppConfirmOptions options;
    options.cancelLabel = QStringLiteral("Ahora no");
    options.icon = AppIcons::icon(QStringLiteral("receipt_long"), look::primary(context));
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(
        context, QStringLiteral("Cierre de caja interrumpido"), interruptedStepsMessage(*owed),
        owed->print ? QStringLiteral("Imprimir reporte") : QStringLiteral("Completar"), std::move(options));
    // An empty answer counts as a refusal, and so does a screen that was destroyed while the
    // question was open.
    const std::optional<bool> accepted = co_await std::move(asking);
    if (!accepted.value_or(false) || !screen) {
        // Refused: its report stays in «Cierres anteriores».
        ClosingAfterStepsFile::clear();
        co_return;
    }
    std::optional<ClosureReprintSource> source;
    std::optional<QString> failure;
    try {
        source = ClosureReprintService::read(owed->closureId, deps.closureReprint);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    // Without the stored figures there is no report to print or mail, so no step runs, not even
    // the backup. An empty failure means the read raised no error but found nothing, and the fixed
    // text is shown.
    if (!source) {
        ClosingAfterStepsFile::clear();
        Toast::showMessage(screen,
                           QStringLiteral("No se pudo leer el cierre #%1: ").arg(owed->closureId) +
                               failure.value_or(QString::fromUtf8(ClosureReprintService::kNotFound)),
                           ToastKind::error);
        co_return;
    }
    AfterStepsRun run;
    run.closureId = owed->closureId;
    run.data = closure_reprint::buildMap(*source);
    run.balanceStatus = closure->balanceStatus;
    run.owed = *owed;
    // Overrides only the automatic printing setting. If print is no longer owed, runAfterSteps
    // still does not print.
    run.printAsked = true;
    QCoro::Task<ClosingOutcome> running = FiscalClosureService::runAfterSteps(deps, screen.data(), run);
    const ClosingOutcome outcome = co_await std::move(running);
    if (!screen) co_return;
    // One message at most: a failed step hides the mail note, which runAfterSteps has logged
    // anyway.
    if (outcome.failure)
        Toast::showMessage(screen, QStringLiteral("Falló un paso del cierre: ") + *outcome.failure, ToastKind::warning);
    else if (const std::optional<QString> note = closingMailNote(outcome))
        Toast::showMessage(screen, *note, ToastKind::warning);
}
