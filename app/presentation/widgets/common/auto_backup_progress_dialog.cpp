#include "presentation/widgets/common/auto_backup_progress_dialog.h"

#include "presentation/overlays/dialog_host.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/look.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>
#include <QTimer>
#include <qcoro/qcorosignal.h>

AutoBackupProgressDialog::AutoBackupProgressDialog(std::optional<QString> introMessage, QWidget* parent)
    : QFrame(parent), _introMessage(std::move(introMessage)),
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
    setPhase(_phase);
}

QString AutoBackupProgressDialog::phaseName() const {
    static const char* names[] = {"intro", "processing", "completed"};
    return QLatin1String(names[int(_phase)]);
}

void AutoBackupProgressDialog::setPhase(Phase phase, bool failed) {
    _phase = phase;
    _failed = failed;
    _spinner->setVisible(phase == Phase::processing);
    _picture->setVisible(phase != Phase::processing);
    switch (phase) {
    case Phase::intro:
        _picture->setPixmap(appIcon(AppIcon::info, look::primary(this)).pixmap(44, 44));
        _text->setText(_introMessage.value_or(QString()));
        break;
    case Phase::processing:
        _text->setText(QStringLiteral("Procesando copia de seguridad automática..."));
        break;
    case Phase::completed:
        _picture->setPixmap(failed ? appIcon(AppIcon::error, look::error(this)).pixmap(48, 48)
                                   : appIcon(AppIcon::success, look::success(this)).pixmap(48, 48));
        _text->setText(failed ? QStringLiteral("No se pudo completar la copia de seguridad automática.")
                              : QStringLiteral("Copia de seguridad completada"));
        break;
    }
    _text->setProperty("result", phase == Phase::completed);
    _text->style()->unpolish(_text);
    _text->style()->polish(_text);
}

namespace {

// The task's failure is only remembered: the dialog shows it, the caller
// never sees it.
QCoro::Task<void> runGuarded(BackupTask task, bool& failed) {
    try {
        co_await task();
    } catch (...) {
        failed = true;
    }
}

// Precise: the faces' minimum times are promises to the user, not hints.
QCoro::Task<void> wait(std::chrono::milliseconds duration) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await qCoro(&timer, &QTimer::timeout);
}

}  // namespace

QCoro::Task<void> showAutoBackupProgressDialog(QWidget* context, BackupTask task,
                                               std::optional<QString> introMessage, BackupDialogTimings timings) {
    DialogHost* host = DialogHost::of(context);
    if (!host) co_return;
    const bool hasIntro = introMessage.has_value();
    auto* dialog = new AutoBackupProgressDialog(std::move(introMessage));
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    QPointer<DialogLayer> layer = host->open(dialog, options);
    QPointer<AutoBackupProgressDialog> face = dialog;

    if (hasIntro) {
        co_await wait(timings.intro);
        if (!face) co_return;
        face->setPhase(AutoBackupProgressDialog::Phase::processing);
    }
    bool failed = false;
    auto running = runGuarded(std::move(task), failed);
    co_await wait(timings.minimumProcessing);
    co_await running;
    if (!face) co_return;
    face->setPhase(AutoBackupProgressDialog::Phase::completed, failed);
    co_await wait(timings.result);
    if (layer) layer->close(QVariant());
}
