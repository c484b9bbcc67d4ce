/*
 * Takes a register closing through two phases divided by the write that closes it. Before that
 * write, readSource gathers the figures, closing::compute turns them into rows and a balance
 * status, and the owed steps go to disk; an exception there reaches the caller. After it, the
 * cloud upload is started and runAfterSteps prints, mails and backs up, with exceptions turned
 * into text in the ClosingOutcome. The disk record ties the phases together: it must exist before
 * the close and is rewritten as steps end, so a run cut off midway can be finished later through
 * the same runAfterSteps.
 */
#include "presentation/screens/register/closing/fiscal_closure_service.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/files/private_temp_folder.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "infrastructure/services/email/email_service.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/providers/register/cloud_report.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/register/closing/closing_after_steps.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closing_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_pdf.h"
#include "presentation/widgets/common/auto_backup_progress_dialog.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// Everything the closing reads before it writes.
ClosingSource readSource(qint64 closureId, const RegisterScreenDeps& deps, const GeneralSettingsModel& settings,
                         ClosingCounts counts, std::optional<QString> observation, const QDateTime& closingTime) {
    ClosingSource source;
    source.closureId = closureId;
    source.closingTime = closingTime;
    source.counts = std::move(counts);
    source.observation = std::move(observation);
    const std::optional<FiscalClosureModel> closure = deps.fiscalClosures.get().getClosureById(closureId);
    // A closure that is not found does not stop the reading: it counts as opened with 0.0 at the
    // closing time, a period of no length.
    source.openingAmount = closure ? closure->openingAmount : 0.0;
    source.startTime = closure ? closure->startDateTime : closingTime;

    source.methods = deps.paymentMethodRepository.get().getAllMethods();
    PaymentRepository& payments = deps.paymentRepository.get();
    source.payments = payments.getPaymentsByClosure(closureId);
    source.movements = deps.cashMovements.get().getMovementsByClosure(closureId);

    source.shiftsEnabled = settings.enableShifts;
    if (const std::optional<UserModel> user = deps.auth.get().state().user) source.closedBy = user->username;
    // Read whatever the settings say now: the first shift names who opened,
    // and a closure counted by shifts is reported as one.
    WorkShiftRepository& shifts = deps.workShiftRepository.get();
    UserRepository& users = deps.userRepository.get();
    // Names already looked up, by user id, so that shifts of users 4, 7 and 4 cost two lookups. A
    // user who is not found gets a made-up label such as "Cajero #7", which is kept here as well.
    std::map<qint64, QString> names;
    for (WorkShiftModel& shift : shifts.getShiftsByClosure(closureId)) {
        ClosingShiftSource entry;
        auto known = names.find(shift.userId);
        if (known == names.end()) {
            const auto user = users.getUserById(shift.userId);
            known = names
                        .emplace(shift.userId,
                                 user ? user->username : QStringLiteral("Cajero #") + QString::number(shift.userId))
                        .first;
        }
        entry.user = known->second;
        entry.details = shifts.getShiftDetails(shift.id);
        // Added up in whole cents so that binary fractions do not pile up: 10.10 and 5.25 become
        // 1010 + 525 = 1535, stored as 15.35. A shift without payments gives 0.0.
        qint64 cents = 0;
        for (const PaymentModel& payment : payments.getPaymentsByWorkShift(shift.id))
            cents += Money::toCents(payment.amount);
        entry.sales = double(cents) / 100.0;
        // Moved last, because the lines above still need the shift's id and user id.
        entry.shift = std::move(shift);
        source.shifts.push_back(std::move(entry));
    }
    return source;
}

void logLateFailure(qint64 closureId, const QString& failure) {
    LogSink::debug(QStringLiteral("❌ Error en saveFiscalClosureDetails: ") + failure);
    LogSink::log(
        QStringLiteral("❌ [CerrarCaja] El cierre #%1 quedó cerrado, pero falló un paso posterior").arg(closureId),
        failure);
}

// Holds a backup that nobody waits for. The task is taken by value so that it lives in this
// coroutine's own frame, and exceptions must end here because no caller is left to receive them.
// The bool result is ignored.
QCoro::Task<void> backupGuarded(QCoro::Task<bool> running) {
    try {
        co_await std::move(running);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ [CerrarCaja] Falló el respaldo automático del cierre"), error);
    }
}

}  // namespace

QCoro::Task<ClosingOutcome> FiscalClosureService::saveFiscalClosureDetails(qint64 closureId, RegisterScreenDeps deps,
                                                                           QWidget* context, ClosingCounts counts,
                                                                           std::optional<QString> observation) {
    // The widget can be destroyed during any of the waits below; the QPointer then turns null
    // where the raw pointer would dangle.
    const QPointer<QWidget> screen(context);
    ClosingOutcome outcome;
    // Declared outside the try because the steps after the close still use the source, result,
    // settings and owed record.
    ClosingSource source;
    ClosingResult result;
    GeneralSettingsModel settings;
    ClosingAfterSteps owed;
    try {
        // The result table keeps notes of up to 150 characters; refuse a
        // longer one before anything is read or written.
        if (observation && observation->size() > kMaxObservationLength)
            throw std::invalid_argument(QStringLiteral("La observación admite como máximo %1 caracteres.")
                                            .arg(kMaxObservationLength)
                                            .toStdString());
        // Read once, before the first wait, and used both for the computed report and for the
        // stored close, so the two carry the same time however long the settings take to load.
        const QDateTime closingTime = deps.clock.get().now();

        QCoro::Task<AsyncValue<GeneralSettingsModel>> waiting = recordLoaded(deps.generalSettings.get());
        const AsyncValue<GeneralSettingsModel> loaded = co_await std::move(waiting);
        if (!loaded.isData())
            throw std::runtime_error("No se pudieron leer los ajustes generales; la caja sigue abierta.");
        settings = *loaded.value();

        FiscalClosureNotifier& closures = deps.fiscalClosures.get();
        // A repeated call stops here with the stored balance status. It leaves the record of owed
        // steps untouched, since an earlier run may still need it.
        if (const auto closure = closures.getClosureById(closureId);
            closure && closure->status == ClosureStatus::closed) {
            LogSink::debug(QStringLiteral("⚠️ [CerrarCaja] El cierre #%1 ya estaba cerrado.").arg(closureId));
            outcome.alreadyClosed = true;
            outcome.balanceStatus = closure->balanceStatus;
            co_return outcome;
        }

        // Counts and observation are moved away here; from now on they exist only inside source,
        // which is why the write below takes the note from there.
        source = readSource(closureId, deps, settings, std::move(counts), std::move(observation), closingTime);
        result = closing::compute(source);

        // On the disk before the close, so that a run cut after it leaves
        // the next login what is owed; without it the close does not happen.
        bool backupDue = true;  // a backup that cannot be asked about is owed; its run tells
        // A failed question must not block the close, so it is caught here and backupDue keeps its
        // true. runAfterSteps asks again before it backs anything up.
        try {
            QCoro::Task<bool> askingBackup = deps.autoBackup.get().isDue(AutoBackupTrigger::onClosure);
            backupDue = co_await std::move(askingBackup);
        } catch (const std::exception& error) {
            LogSink::log(QStringLiteral("⚠️ [CerrarCaja] No se pudo saber si toca el respaldo del cierre"), error);
        }
        // Filled before the close and from the settings of this moment. Until this assignment owed
        // is a default record, which is what the catch below relies on when it compares ids.
        owed = owedAfterClosing(closureId, deps.closingSettingsRepository.get().loadSettings(),
                                settings.businessEmail.value_or(QString()), backupDue);
        if (!ClosingAfterStepsFile::write(owed)) {
            LogSink::log(QStringLiteral("⚠️ [CerrarCaja] No se pudieron anotar los pasos del cierre"));
            throw std::runtime_error(
                "No se pudieron guardar los pasos pendientes del cierre en el disco; la caja sigue abierta.");
        }

        // The result rows and the close are one write; without shifts the
        // shift opened with the register ends in it, so no open shift
        // outlives its closure.
        FiscalClosureCloseWrite write;
        write.closureId = closureId;
        write.rows = result.rows;
        write.observation = source.observation;
        // With shifts off this is true and the write ends the shift too. With shifts on it is
        // false, and shifts are left to their own counts.
        write.endOpenShifts = !source.shiftsEnabled;
        write.closingTime = closingTime;
        write.balanceStatus = result.balanceStatus;
        // A false return is taken as a closure that was closed already. The record just written is
        // dropped so that no later login offers steps for this run, and balanceStatus stays empty
        // in this outcome, unlike in the early return above.
        if (!deps.fiscalClosureClose.get().close(write)) {
            ClosingAfterStepsFile::clear();
            outcome.alreadyClosed = true;
            co_return outcome;
        }
        // The screens' state is updated only after the write succeeded, so a refused close never
        // shows as done.
        deps.fiscalClosureDetails.get().showStored(result.rows);
        closures.closureClosed(closureId, result.balanceStatus);
    } catch (const std::exception& error) {
        // Nothing was closed, so nothing is owed.
        if (owed.closureId == closureId) ClosingAfterStepsFile::clear();
        LogSink::debug(QStringLiteral("❌ Error en saveFiscalClosureDetails: ") + exceptionMessage(error));
        throw;
    }
    outcome.balanceStatus = result.balanceStatus;

    // From here on the closure is closed whatever happens.
    LogSink::log(QStringLiteral("🔒 [CerrarCaja] closure #%1 marcado status=closed en BD").arg(closureId));
    // Kept apart from the other steps' failure: an upload that cannot be started must not keep the
    // report from being printed or mailed.
    std::optional<QString> cloudFailure;
    try {
        if (const std::optional<QString> businessId =
                CloudSyncService::enabledBusinessId(settings.cloudBusinessId, settings.cloudSyncEnabled)) {
            const ClosingPreviewModel closingSettings = deps.closingSettingsRepository.get().loadSettings();
            std::vector<AccumulatedInvoiceModel> accumulated =
                deps.accumulatedInvoicesRepository.get().getByClosureNewestFirst(closureId);
            // The repository lists the newest invoice first; the cloud report is given them oldest
            // first.
            std::reverse(accumulated.begin(), accumulated.end());
            ClosingReportData report = closing::cloudReport(result, source, closingSettings.businessName, accumulated);
            // The upload is handed over, not awaited, so the closing does not wait for the
            // network. The lambda holds its own copies of the id and the report and does not
            // depend on this function's locals.
            deps.startCloudReport(QStringLiteral("reporte del cierre #%1").arg(closureId),
                                  [id = *businessId, closureId, report](CloudSyncService& cloud) {
                                      return cloud.syncClosureReport(id, closureId, report);
                                  });
        }
    } catch (const std::exception& error) {
        cloudFailure = exceptionMessage(error);
    }
    // printAsked keeps its default false, so here the report prints only when automatic printing
    // is on.
    AfterStepsRun run;
    run.closureId = closureId;
    run.data = result.data;
    run.balanceStatus = result.balanceStatus;
    run.owed = owed;
    QCoro::Task<ClosingOutcome> after = runAfterSteps(deps, screen.data(), std::move(run));
    const ClosingOutcome steps = co_await std::move(after);
    // The outcome has room for one failure and the upload's comes first. If the backup failed too,
    // its text is only in the log, where runAfterSteps has already put it.
    outcome.failure = cloudFailure ? cloudFailure : steps.failure;
    outcome.mailFailure = steps.mailFailure;
    if (cloudFailure) logLateFailure(closureId, *cloudFailure);
    co_return outcome;
}

QCoro::Task<ClosingOutcome> FiscalClosureService::runAfterSteps(RegisterScreenDeps deps, QWidget* context,
                                                                AfterStepsRun run) {
    const QPointer<QWidget> screen(context);
    const qint64 closureId = run.closureId;
    // A working copy: done() clears its flags one by one and writes what is left. With print and
    // mail owed, the record holds only mail once printing is over.
    ClosingAfterSteps owed = run.owed;
    // Struck off as each step ends: a run killed midway leaves the rest.
    const auto done = [&owed](bool ClosingAfterSteps::*step) {
        owed.*step = false;
        if (!ClosingAfterStepsFile::write(owed))
            LogSink::log(QStringLiteral("⚠️ [CerrarCaja] No se pudo anotar el paso terminado del cierre"));
    };
    ClosingOutcome outcome;
    outcome.balanceStatus = run.balanceStatus;
    std::optional<QString> failure;
    try {
        const ClosingPreviewModel closingSettings = deps.closingSettingsRepository.get().loadSettings();
        // Null while the settings hold no value; the recipient below is then empty and the mail is
        // skipped.
        const GeneralSettingsModel* settings = deps.generalSettings.get().state().value();

        if (owed.print && (closingSettings.autoPrint || run.printAsked)) {
            if (screen) {
                // Caught inside the step so that a printer error does not cost the mail and the
                // backup. It is only logged and does not appear in the outcome.
                std::optional<QString> printError;
                try {
                    QCoro::Task<ClosingPrintOutcome> printing = ClosingPrinterHelper::printClosing(
                        screen.data(), run.data, closingSettings, deps.printOutputs());
                    co_await std::move(printing);
                } catch (const std::exception& error) {
                    printError = exceptionMessage(error);
                }
                if (printError) {
                    LogSink::debug(QStringLiteral("⚠️ Error imprimiendo cierre: ") + *printError);
                    LogSink::log(
                        QStringLiteral("❌ [CerrarCaja] Falló la impresión automática del cierre #%1").arg(closureId),
                        printError);
                }
            } else {
                LogSink::debug(QStringLiteral("⚠️ No se puede imprimir porque no hay Context UI disponible."));
            }
        }
        // Struck off whether it printed, failed or was switched off, so a later login does not
        // offer it again.
        if (owed.print) done(&ClosingAfterSteps::print);

        // Trimmed first, so an address made only of spaces counts as none.
        const QString recipient = settings ? settings->businessEmail.value_or(QString()).trimmed() : QString();
        if (owed.mail && closingSettings.emailClosureReportEnabled && !recipient.isEmpty()) {
            std::optional<QString> mailError;
            try {
                // A copy with its own paper size: the mailed report is always A4, while the
                // settings used for printing keep theirs.
                ClosingPreviewModel a4 = closingSettings;
                a4.paperSize = QStringLiteral("A4");
                QCoro::Task<pdf::PdfDocument> building = generateClosingPreviewPdf(a4, run.data);
                const pdf::PdfDocument document = co_await std::move(building);
                const QString path = PrivateTempFolder::write(closing::reportFileName(closureId), document.toPdf());
                const QString sender = closingSettings.businessName.isEmpty() ? QString::fromLatin1(kDefaultSender)
                                                                              : closingSettings.businessName;
                ClosingReportMailer& mail = deps.closingReportMailer.get();
                // Waited for: the owner who asked for the e-mail is told when it did not go.
                QCoro::Task<void> sending = mail(path, int(closureId), sender, recipient, run.balanceStatus);
                co_await std::move(sending);
            } catch (const std::exception& error) {
                // Goes to mailFailure and not to failure, so callers can word it separately; the
                // backup below still runs.
                mailError = EmailService::failureReason(error);
            }
            if (mailError) {
                LogSink::debug(QStringLiteral("⚠️ Error al generar/enviar PDF por correo: ") + *mailError);
                LogSink::log(
                    QStringLiteral("⚠️ [CerrarCaja] No se pudo enviar por correo el reporte del cierre #%1")
                        .arg(closureId),
                    mailError);
                outcome.mailFailure = mailError;
            }
        }
        if (owed.mail) done(&ClosingAfterSteps::mail);

        if (owed.backup) {
            AutoBackupService& backup = deps.autoBackup.get();
            // The record may say true only because the question failed before the close, so the
            // answer is asked for again. An exception here is not caught locally and becomes the
            // outcome's failure.
            QCoro::Task<bool> asking = backup.isDue(AutoBackupTrigger::onClosure);
            const bool due = co_await std::move(asking);
            if (due) {
                if (screen) {
                    QCoro::Task<void> showing = showAutoBackupProgressDialog(
                        screen.data(), [&backup] { return runAutoBackupOrThrow(backup, AutoBackupTrigger::onClosure); },
                        std::nullopt, &deps.timers.get());
                    co_await std::move(showing);
                } else {
                    // Without a screen the backup is started and not awaited: the record is
                    // cleared and the outcome returned without waiting for its end, and a failure
                    // reaches only the log.
                    backupGuarded(backup.runIfDue(AutoBackupTrigger::onClosure));
                }
            }
        }
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    // Whatever ran is told; nothing is owed any more.
    ClosingAfterStepsFile::clear();
    if (failure) {
        logLateFailure(closureId, *failure);
        outcome.failure = failure;
    }
    co_return outcome;
}

std::optional<QString> closingMailNote(const ClosingOutcome& outcome) {
    if (!outcome.mailFailure) return std::nullopt;
    return QStringLiteral("No se pudo enviar el reporte de cierre por correo: ") + *outcome.mailFailure;
}

// The mailer comes from a provider, so runAfterSteps depends only on the function type. The
// strings arrive by value and are moved on into the sending.
const Provider<ClosingReportMailer> closingReportMailerProvider{
    "closingReportMailerProvider", [](AppContext&) {
        return std::make_shared<ClosingReportMailer>(
            [](QString path, int closureId, QString sender, QString recipient, QString status) {
                return EmailService::sendEmailWithAttachment(std::move(path), closureId, std::move(sender),
                                                             std::move(recipient), std::move(status));
            });
    }};
