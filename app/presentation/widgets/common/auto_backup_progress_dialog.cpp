/*
 * Runs a backup task behind a dialog that goes from intro to processing to completed.
 * showAutoBackupProgressDialog is the coroutine in charge: it opens the dialog, moves it on with
 * setPhase and closes its layer. The task runs through runGuarded, which turns an exception into a
 * flag for the last phase. The window may go away during a wait, so dialog and layer are held by
 * QPointer and checked again afterwards.
 */
#include "presentation/widgets/common/auto_backup_progress_dialog.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "core/timer_wait.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/text_style.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

AutoBackupProgressDialog::AutoBackupProgressDialog(std::optional<QString> introMessage, QWidget* parent)
    : SurfacePanel(20, parent),
      _introMessage(std::move(introMessage)),
      _phase(_introMessage ? Phase::intro : Phase::processing) {
    setObjectName(QStringLiteral("backupProgressDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 28, 24, 28);
    column->setSpacing(0);
    _picture = new QLabel(this);
    _picture->setAlignment(Qt::AlignCenter);
    _spinner = new BusyIndicator(40, this);
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("backupProgressText"));
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    _text->setFixedWidth(320);
    column->addWidget(_picture, 0, Qt::AlignHCenter);
    column->addWidget(_spinner, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(_text);
    // Comes last, since setPhase uses the picture, the spinner and the text.
    setPhase(_phase);
}

QString AutoBackupProgressDialog::phaseName() const {
    // In the order of Phase, whose value is the index.
    static const char* names[] = {"intro", "processing", "completed"};
    return QLatin1String(names[int(_phase)]);
}

void AutoBackupProgressDialog::setPhase(Phase phase, bool failed) {
    _phase = phase;
    _failed = failed;
    const AppTheme& theme = ThemeController::inForce();
    // Spinner and picture share the place above the text, so exactly one of them is visible.
    _spinner->setVisible(phase == Phase::processing);
    _picture->setVisible(phase != Phase::processing);
    const qreal dpr = devicePixelRatioF();
    switch (phase) {
        case Phase::intro:
            _picture->setPixmap(AppIcons::pixmap(QStringLiteral("info"), theme.colorScheme.primary, 44, dpr));
            // Without an intro message this phase shows an empty text.
            _text->setText(_introMessage.value_or(QString()));
            break;
        case Phase::processing:
            _text->setText(QStringLiteral("Procesando copia de seguridad automática..."));
            break;
        case Phase::completed:
            _picture->setPixmap(
                failed ? AppIcons::pixmap(QStringLiteral("error_outline"), theme.colorScheme.error, 48, dpr)
                       : AppIcons::pixmap(QStringLiteral("check_circle"),
                                          AppSemanticColorsX::semanticColors(theme).success, 48, dpr));
            _text->setText(failed ? QStringLiteral("No se pudo completar la copia de seguridad automática.")
                                  : QStringLiteral("Copia de seguridad completada"));
            break;
    }
    if (phase == Phase::completed)
        setTextStyle(_text, 16, 700, AppTone::onSurface);
    else
        setTextStyle(_text, 15, 600, AppTone::onSurface);
}

namespace {

// The task's failure is only remembered: the dialog shows it, the caller
// never sees it.
QCoro::Task<void> runGuarded(BackupTask task, bool& failed) {
    // `task` is a parameter by value, so the callable and its captures live in this coroutine's
    // frame until the backup ends. `failed` is a reference, and the caller must keep it alive
    // until then.
    try {
        co_await task();
    } catch (...) {
        failed = true;
    }
}

}  // namespace

QCoro::Task<void> showAutoBackupProgressDialog(QWidget* context, BackupTask task, std::optional<QString> introMessage,
                                               Timers* timers) {
    Timers& clock = timers ? *timers : Timers::system();
    // Noted now, because the builder below moves the message away.
    const bool hasIntro = introMessage.has_value();
    AutoBackupProgressDialog* dialog = nullptr;
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    QPointer<DialogLayer> layer = DialogHost::openOver(
        context,
        [&dialog, &introMessage] {
            dialog = new AutoBackupProgressDialog(std::move(introMessage));
            return dialog;
        },
        options);
    if (!layer) {
        // Nowhere to show it: the backup still runs.
        bool failed = false;
        co_await runGuarded(std::move(task), failed);
        co_return;
    }
    QPointer<AutoBackupProgressDialog> face = dialog;

    if (hasIntro) {
        co_await waitFor(clock, kBackupIntroTime);
        // The dialog may have been destroyed during the wait, which the QPointer shows as null.
        if (!face) co_return;
        face->setPhase(AutoBackupProgressDialog::Phase::processing);
    }
    bool failed = false;
    // A QCoro task starts when it is called, so the backup runs while the minimum time passes. A
    // backup of 2 s shows its result after 5 s, one of 8 s after 8 s.
    auto running = runGuarded(std::move(task), failed);
    co_await waitFor(clock, kBackupMinimumProcessingTime);
    // Awaited before the check for the dialog: the backup writes to the local `failed`, so this
    // coroutine must not end before it, even when the window is gone.
    co_await running;
    if (!face) co_return;
    face->setPhase(AutoBackupProgressDialog::Phase::completed, failed);
    co_await waitFor(clock, kBackupResultTime);
    // The layer may have gone during the last wait. The empty answer carries no result; with an
    // intro the dialog has stood for at least 3 + 5 + 1.5 = 9.5 s.
    if (layer) layer->close(QVariant());
}

#include "moc_auto_backup_progress_dialog.cpp"
