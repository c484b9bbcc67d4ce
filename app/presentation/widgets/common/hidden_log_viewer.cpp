/*
 * Opens a log panel after five quick mouse presses on a target widget. The event filter feeds each
 * press to tap(), which keeps the count and the time of the last press. The panel shows the log as
 * read when it was built, and its buttons copy that text, close the layer or start clearLogs().
 * Clearing is a coroutine that first waits for adminOrUnlock() to name an acting user.
 */
#include "presentation/widgets/common/hidden_log_viewer.h"

#include "core/clock.h"
#include "core/design/app_tone.h"
#include "core/log_sink.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/widgets/security/key_unlock.h"
#include "presentation/utils/shell_colors.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

// The target is also the QObject parent, so the viewer is deleted together with the widget it
// watches.
HiddenLogViewer::HiddenLogViewer(QWidget* target, const Clock& clock, SecurityDeps security)
    : QObject(target), _target(target), _clock(clock), _security(security), _last(clock.now()) {
    target->installEventFilter(this);
    target->setAttribute(Qt::WA_Hover);
}

bool HiddenLogViewer::tap() {
    const QDateTime now = _clock.now();
    // The limit applies between two presses in a row, not to the whole series. secsTo() drops
    // fractions, so a gap of 2.9 s still continues the count and one of 3 s starts it over.
    if (_last.secsTo(now) > 2) _count = 0;
    _last = now;
    if (++_count < 5) return false;
    // Starting from zero again means another five presses are needed for the next opening.
    _count = 0;
    return true;
}

bool HiddenLogViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _target && event->type() == QEvent::MouseButtonPress && tap())
        showLocalLogDialog(_target, _security);
    // The press is not consumed, so the target still reacts to it as usual.
    return QObject::eventFilter(watched, event);
}

namespace {

// The panel may be closed while the question is open, hence the guarded pointer instead of a plain
// one.
QCoro::Task<void> clearLogs(QPointer<QFrame> dialog, SecurityDeps security) {
    auto asking = adminOrUnlock(dialog, security, QStringLiteral("Vaciar el log borra el registro del sistema."));
    const std::optional<ActingUser> who = co_await std::move(asking);
    // Without an acting user, or once the panel is gone, nothing is cleared.
    if (!who || !dialog) co_return;
    LocalLogService::clearLogs();
    // The emptied log still says who emptied it.
    LogSink::log(QStringLiteral("🧹 [Logs] Log vaciado por %1.").arg(who->name));
    // The panel still holds the text from before the clearing, so it is closed rather than left
    // showing it.
    if (auto* layer = DialogLayer::of(dialog)) layer->dismiss();
}

QFrame* localLogPanel(QWidget* context, SecurityDeps security) {
    const QString text = LocalLogService::readLogs();
    auto* dialog = new QFrame;
    dialog->setObjectName(QStringLiteral("localLogDialog"));
    dialog->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector limits the background and rounding to the panel, leaving its
    // child widgets as they are.
    dialog->setStyleSheet(
        QStringLiteral("#localLogDialog { background: %1; border-radius: 16px; }").arg(look::surface(context).name()));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 20, 20, 16);
    auto* title = new QLabel(QStringLiteral("Logs de Sistema (Modo Dev)"), dialog);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    column->addWidget(title);
    auto* body = new QPlainTextEdit(text, dialog);
    body->setObjectName(QStringLiteral("localLogText"));
    body->setReadOnly(true);
    body->setFixedSize(500, 380);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(12);
    body->setFont(mono);
    // Starts at the end of the log. This comes after the text, size and font are set, since the
    // scroll range depends on them.
    body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
    column->addWidget(body);
    auto* actions = new QHBoxLayout;
    auto* clear = new QPushButton(QStringLiteral("Limpiar Todo"), dialog);
    clear->setObjectName(QStringLiteral("localLogClear"));
    setAppTone(clear, AppTone::error);
    auto* copy = new QPushButton(QStringLiteral("Copiar"), dialog);
    copy->setObjectName(QStringLiteral("localLogCopy"));
    auto* close = new QPushButton(QStringLiteral("Cerrar"), dialog);
    close->setObjectName(QStringLiteral("localLogClose"));
    actions->addWidget(clear);
    actions->addStretch();
    actions->addWidget(copy);
    actions->addWidget(close);
    column->addLayout(actions);
    // The panel is the context of the running task, and the empty callback is there because
    // nothing remains to be done afterwards.
    QObject::connect(clear, &QPushButton::clicked, dialog,
                     [dialog, security] { QCoro::connect(clearLogs(dialog, security), dialog, [] {}); });
    // The captured text is the one on display, so entries logged since the panel opened are not in
    // the copy.
    QObject::connect(copy, &QPushButton::clicked, dialog, [dialog, text] {
        QApplication::clipboard()->setText(text);
        Toast::showMessage(dialog, QStringLiteral("Log copiado al portapapeles"));
    });
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] {
        if (auto* layer = DialogLayer::of(dialog)) layer->dismiss();
    });
    return dialog;
}

}  // namespace

void showLocalLogDialog(QWidget* context, SecurityDeps security) {
    // The host calls this to build the panel; context and security are captured by value, so the
    // callback does not depend on this function's parameters.
    DialogHost::openOver(context, [context, security] { return localLogPanel(context, security); });
}

#include "moc_hidden_log_viewer.cpp"
