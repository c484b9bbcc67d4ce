/*
 * Builds the three dialogs of a restore, of which only the safety question closes itself, by
 * giving its answer to the DialogLayer around it. The progress dialog joins two sources: one-shot
 * timers move _clockStep forward, and a periodic timer polls the RestoreProgress it shares with
 * the running work. Both end in _refresh, which shows whichever is less far along. The last dialog
 * has a single button, which hands over to the AppTerminator.
 */
#include "presentation/screens/settings/backup/backup_restore_dialogs.h"

#include "core/app_terminator.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/screens/settings/backup/backup_card_parts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

BackupSafetyDialog::BackupSafetyDialog(QWidget* parent) : SurfacePanel(20, parent) {
    setObjectName(QStringLiteral("backupSafetyDialog"));
    setBorder([](const AppTheme&) { return look::withOpacity(look::error(), 0.45); }, 1.5);
    setShadow(Shadow::elevated);
    setFixedWidth(400);
    const QColor error = look::error(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 24);
    column->setSpacing(14);
    column->addWidget(backup_cards::roundBadge(QStringLiteral("gpp_maybe"), error, 72, 40, this), 0, Qt::AlignHCenter);
    QLabel* title =
        wrappedText(QStringLiteral("¿Estás seguro?"), 22, 800, AppTone::onSurface, this, "backupSafetyTitle");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("backupSafetyBullets"));
    // The rule names the frame by its id; a bare border rule would also apply to the bullets
    // inside it.
    box->setStyleSheet(QStringLiteral("#backupSafetyBullets { border: 1px solid %1; border-radius: 12px; }")
                           .arg(look::border(this).name(QColor::HexArgb)));
    auto* bullets = new QVBoxLayout(box);
    bullets->setContentsMargins(16, 14, 16, 14);
    bullets->setSpacing(8);
    for (const char* line :
         {"Se eliminarán todos los productos, clientes y ventas actuales.",
          "Se reemplazará la información con la del archivo seleccionado.", "Esta acción NO se puede deshacer."})
        bullets->addWidget(backup_cards::dialogBullet(QString::fromUtf8(line), box));
    column->addWidget(box);
    column->addSpacing(6);

    QPushButton* keep = backup_cards::filledButton(QStringLiteral("CANCELAR (MANTENER MIS DATOS)"), {},
                                                   look::primary(this), this, "backupSafetyCancel");
    // The layer is looked up at the click, not in the constructor, since the dialog is built
    // before it is put into a layer.
    connect(keep, &QPushButton::clicked, this, [this] {
        if (DialogLayer* layer = DialogLayer::of(this)) layer->close(false);
    });
    column->addWidget(keep);
    auto* destroy = new QPushButton(QStringLiteral("Entiendo los riesgos, Borrar y Restaurar"), this);
    destroy->setObjectName(QStringLiteral("backupSafetyConfirm"));
    destroy->setCursor(Qt::PointingHandCursor);
    destroy->setFlat(true);
    destroy->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                          "text-decoration: underline; font-size: 13px; padding: 6px; }")
                               .arg(error.name()));
    // Closing with true is the one answer on which the restore flow goes on.
    connect(destroy, &QPushButton::clicked, this, [this] {
        if (DialogLayer* layer = DialogLayer::of(this)) layer->close(true);
    });
    column->addWidget(destroy, 0, Qt::AlignHCenter);
    // The safe button holds the focus from the start, so a Space pressed too early keeps the data.
    keep->setFocus();
}

// The list is built at the first call and then shared, so references into it stay valid. The order
// matters twice: it is the order in time, and _refresh uses the stage reported by the work as an
// index into it. Adding or removing a step also changes the share that each one stands for, now
// 1/7.
const std::vector<BackupRestoreProgressDialog::Step>& BackupRestoreProgressDialog::steps() {
    using std::chrono::milliseconds;
    static const std::vector<Step> all = {
        {QStringLiteral("Verificando archivo..."), milliseconds(1000)},
        {QStringLiteral("Limpiando base de datos..."), milliseconds(2000)},
        {QStringLiteral("Restaurando Inventario..."), milliseconds(2500)},
        {QStringLiteral("Recuperando Usuarios..."), milliseconds(2000)},
        {QStringLiteral("Restaurando Ventas..."), milliseconds(2500)},
        {QStringLiteral("Aplicando Configuración..."), milliseconds(1500)},
        {QStringLiteral("Finalizando..."), milliseconds(1500)},
    };
    return all;
}

BackupRestoreProgressDialog::BackupRestoreProgressDialog(Timers& timers,
                                                         std::shared_ptr<const backup_restore::RestoreProgress> work,
                                                         QWidget* parent)
    : SurfacePanel(20, parent), _work(std::move(work)) {
    setObjectName(QStringLiteral("backupRestoreProgress"));
    setShadow(Shadow::elevated);
    setFixedWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 28);
    column->setSpacing(14);
    column->addWidget(new BusyIndicator(44, this), 0, Qt::AlignHCenter);
    // This text stands until the first step is shown.
    _message =
        wrappedText(QStringLiteral("Iniciando motor..."), 16, 700, AppTone::onSurface, this, "backupProgressMessage");
    _message->setAlignment(Qt::AlignCenter);
    column->addWidget(_message);
    _bar = new QProgressBar(this);
    _bar->setObjectName(QStringLiteral("backupProgressBar"));
    // The bar counts in thousandths, so it moves more finely than the whole percent written below
    // it.
    _bar->setRange(0, 1000);
    _bar->setValue(0);
    _bar->setTextVisible(false);
    _bar->setFixedHeight(8);
    _bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                       "QProgressBar::chunk { background: %2; border-radius: 4px; }")
            .arg(look::withOpacity(look::primary(this), 0.15).name(QColor::HexArgb), look::primary(this).name()));
    column->addWidget(_bar);
    _percent = wrappedText(percentText(), 14, 700, AppTone::primary, this, "backupProgressPercent");
    _percent->setAlignment(Qt::AlignCenter);
    column->addWidget(_percent);
    QLabel* note = wrappedText(QStringLiteral("No cierre la aplicación..."), 12, 400, AppTone::muted, this);
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    // Comes last, because the callbacks it schedules write to the labels and the bar made above,
    // and it reads _work to decide whether to poll.
    _startSimulation(timers);
}

BackupRestoreProgressDialog::~BackupRestoreProgressDialog() {
    // Every step still due goes with the dialog, not only the last one.
    for (TimerHandle& timer : _timers) timer.cancel();
}

QString BackupRestoreProgressDialog::message() const { return _message->text(); }

QString BackupRestoreProgressDialog::percentText() const { return QString::number(int(_progress * 100 + 1e-9)) + u'%'; }

// Schedules all steps at once, each at the sum of the durations before it: 0, 1000, 3000, 5500,
// 7500, 10000 and 11500 ms. The last duration starts no further timer; the dialog just stays on
// that step until it is closed from outside.
void BackupRestoreProgressDialog::_startSimulation(Timers& timers) {
    std::chrono::milliseconds at{0};
    // The callbacks hold a guarded pointer, so one that still fires after the dialog is gone does
    // nothing.
    QPointer<BackupRestoreProgressDialog> self(this);
    for (std::size_t k = 0; k < steps().size(); ++k) {
        _timers.push_back(timers.singleShot(at, [self, k] {
            if (self) self->_show(k);
        }));
        at += steps()[k].duration;
    }
    // Polling is needed only with real work to follow; without it the clock alone drives the
    // dialog.
    if (_work)
        _timers.push_back(timers.periodic(std::chrono::milliseconds(100), [self] {
            if (self) self->_refresh();
        }));
}

void BackupRestoreProgressDialog::_show(std::size_t step) {
    _clockStep = int(step);
    _refresh();
}

void BackupRestoreProgressDialog::_refresh() {
    // A poll that comes before the first step has nothing to show: -1 is no index into steps().
    if (_clockStep < 0) return;
    QString message = steps()[std::size_t(_clockStep)].message;
    // The current step counts as done: the third one, index 2, gives 3/7, which is 428 on the bar
    // and 42%.
    double shown = double(_clockStep + 1) / double(steps().size());
    if (_work) {
        const backup_restore::RestoreProgress::Reading reading = _work->read();
        // The work wins only when it is behind the clock. With the clock on the last step (1.0)
        // and the work at 0.4 in stage 2, the dialog shows 40% and the third message. With the
        // work at 0.9 and the clock on the second step, it stays at 2/7. If the work falls behind
        // after the clock has run ahead, the value shown can go down.
        if (reading.started && reading.fraction < shown) {
            shown = reading.fraction;
            message = steps()[std::size_t(reading.stage)].message;
        }
    }
    _progress = shown;
    if (_message->text() != message) _message->setText(message);
    _bar->setValue(int(shown * 1000 + 1e-9));
    _percent->setText(percentText());
}

BackupRestoredDialog::BackupRestoredDialog(AppTerminator& terminator, QWidget* parent) : SurfacePanel(20, parent) {
    setObjectName(QStringLiteral("backupRestoredDialog"));
    setShadow(Shadow::elevated);
    setFixedWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 28);
    column->setSpacing(14);
    auto* check = new QLabel(this);
    check->setPixmap(AppIcons::pixmap(QStringLiteral("check_circle"), look::success(this), 80, devicePixelRatioF()));
    check->setAlignment(Qt::AlignCenter);
    column->addWidget(check);
    QLabel* title = wrappedText(QStringLiteral("Base de Datos Restaurada"), 22, 800, AppTone::onSurface, this,
                                "backupRestoredTitle");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* body = wrappedText(QStringLiteral("El sistema se cerrará ahora para aplicar los cambios de integridad.\n\n"
                                              "Por favor, vuelve a abrir la aplicación manualmente."),
                               14, 400, AppTone::muted, this, "backupRestoredText");
    body->setAlignment(Qt::AlignCenter);
    column->addWidget(body);
    column->addSpacing(6);
    QPushButton* close = backup_cards::filledButton(QStringLiteral("CERRAR APLICACIÓN"), {}, look::primary(this), this,
                                                    "backupRestoredClose");
    // The lambda keeps a reference, so the terminator has to outlive the dialog.
    connect(close, &QPushButton::clicked, this, [&terminator] { terminator.terminate(0); });
    column->addWidget(close);
}

#include "moc_backup_restore_dialogs.cpp"
