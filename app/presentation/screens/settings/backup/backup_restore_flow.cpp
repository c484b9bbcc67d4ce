/*
 * Runs a restore as one coroutine: question, file choice, work under a progress dialog, then the
 * closing dialog or an error toast. A refusal or a missing file ends it silently before
 * performRestore is called. The RestoreProgress made on the way is shared: the provider gets it
 * writable, the dialog only reads it.
 */
#include "presentation/screens/settings/backup/backup_restore_flow.h"

#include "core/app_error.h"
#include "core/timer_wait.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/backup/backup_provider.h"
#include "presentation/screens/settings/backup/backup_restore_dialogs.h"

#include <QPointer>
#include <exception>
#include <memory>
#include <optional>

namespace {

// The restore's failure is kept for the end of the progress.
QCoro::Task<void> restoreKeepingError(BackupProvider& provider, QString file,
                                      std::shared_ptr<backup_restore::RestoreProgress> work,
                                      std::optional<QString>& error) {
    // The exception is turned into text here, so the flow can finish its minimum wait first. error
    // refers to a variable in the caller's frame, so the caller has to await this task before it
    // returns.
    try {
        QCoro::Task<void> restoring = provider.performRestore(file, std::move(work));
        co_await std::move(restoring);
    } catch (const std::exception& failure) {
        error = exceptionMessage(failure);
    }
}

}  // namespace

QCoro::Task<void> runBackupRestore(QWidget* card, BackupProvider& provider, Timers& timers, AppTerminator& terminator) {
    // The window's host: what follows the question outlives the card.
    QPointer<DialogHost> host = DialogHost::of(card);
    QPointer<BackupProvider> page(&provider);

    DialogOptions asking;
    asking.barrierDismissible = false;
    QCoro::Task<std::optional<bool>> question = DialogHost::ask<bool>(
        card, [] { return new BackupSafetyDialog; }, asking);
    const std::optional<bool> answer = co_await std::move(question);
    // Covers both false and a question closed without an answer. The page or the window may also
    // have gone while the coroutine was suspended.
    if (answer != true || !page || !host) co_return;

    QCoro::Task<std::optional<QString>> picking = provider.pickFileForRestore();
    const std::optional<QString> file = co_await std::move(picking);
    if (!file || !page || !host) co_return;

    DialogOptions fixed;
    fixed.barrierDismissible = false;
    fixed.escapeDismissible = false;
    const auto work = std::make_shared<backup_restore::RestoreProgress>();
    QPointer<DialogLayer> progress = host->open(new BackupRestoreProgressDialog(timers, work), fixed);

    // Both at once: the progress stays 13 s however soon the restore ends.
    std::optional<QString> error;
    // QCoro tasks start when they are called, so the restore is already running when the wait
    // begins. The order of the awaits only sets when the flow goes on: after 13 s for a restore of
    // 4 s, after 20 s for one of 20 s.
    QCoro::Task<void> restoring = restoreKeepingError(provider, *file, work, error);
    QCoro::Task<void> waiting = waitFor(timers, kRestoreMinimum);
    co_await std::move(waiting);
    co_await std::move(restoring);

    if (progress) progress->close(QVariant());
    if (!host) co_return;
    if (!error) {
        // Neither Escape nor a click on the barrier dismisses this dialog, as it takes the same
        // options as the progress.
        host->open(new BackupRestoredDialog(terminator), fixed);
        co_return;
    }
    ToastOptions shown;
    shown.kind = ToastKind::error;
    shown.duration = std::chrono::seconds(10);
    Toast::showMessage(host, QString::fromUtf8(kRestoreErrorPrefix) + *error, shown);
}
