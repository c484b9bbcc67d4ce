/*
 * Shows the automatic backup settings and sends each change back to the notifier. Data runs in a
 * circle: the notifier's changed signal starts a rebuild, which drops the old content and builds
 * new controls from the published row, and a control only asks for an update without touching the
 * row itself. With the switch off the content ends after the heading. Choosing a folder is a
 * coroutine that waits for the dialog and then ends in the same kind of update.
 */
#include "presentation/screens/settings/backup/auto_backup_settings_card.h"

#include "core/format/date_patterns.h"
#include "platform/file_dialogs.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/screens/settings/backup/elided_label.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A radio with its label and an optional second line, the radio in front.
QRadioButton* momentRow(QVBoxLayout* column, const QString& label, const QString& detail, bool selected,
                        const char* name, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(10);
    auto* radio = new QRadioButton(row);
    radio->setObjectName(QLatin1String(name));
    // Qt's own exclusion works only among buttons with the same parent, and here each radio sits
    // in its own row widget. The choice is kept exclusive through the stored flags instead: a
    // click sets one and clears the other, and the rebuild shows the result.
    radio->setAutoExclusive(false);
    radio->setChecked(selected);
    radio->setCursor(Qt::PointingHandCursor);
    line->addWidget(radio, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedText(label, 14, 600, AppTone::onSurface, row));
    if (!detail.isEmpty()) texts->addWidget(wrappedText(detail, 12, 400, AppTone::muted, row));
    line->addLayout(texts, 1);
    column->addWidget(row);
    return radio;
}

}  // namespace

// The card holds a plain reference to the notifier and does not own it, so the notifier must
// outlive the card.
AutoBackupSettingsCard::AutoBackupSettingsCard(const BackupScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _settings(deps.autoBackupSettings.get()) {
    setObjectName(QStringLiteral("AutoBackupSettingsCard"));
    // A QWidget subclass does not paint a stylesheet background by itself; without this attribute
    // the card's fill and border would not appear.
    setAttribute(Qt::WA_StyledBackground);
    // The #id selector keeps the fill and border on the card itself. A bare rule would also reach
    // the child widgets and frame each of them.
    setStyleSheet(QStringLiteral("#AutoBackupSettingsCard { background: %1; border: 1px solid %2; "
                                 "border-radius: 16px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(24, 20, 24, 20);
    _state = new AsyncStateView({.spinnerSize = 32,
                                 .errorText = wrappedText({}, 14, 500, AppTone::error, this, "autoBackupError"),
                                 .sizeToShownFace = true},
                                this);
    _column->addWidget(_state);
    connect(&_settings, &NotifierBase::changed, this, &AutoBackupSettingsCard::_rebuild);
    // The signal reports later changes only, so the first build has to be started by hand.
    _rebuild();
}

void AutoBackupSettingsCard::_rebuild() {
    // The old content may hold the control whose signal brought us here.
    if (_content) {
        _state->replaceData(nullptr);
        // deleteLater leaves the widget alive until control is back in the event loop, so it is
        // hidden at once. Clearing the pointer afterwards keeps the next rebuild from touching
        // content already given up.
        _content->hide();
        _content->deleteLater();
        _content = nullptr;
    }
    // _buildData reads the state's value without a check, so it may run only after follow has
    // returned true. On false the card stays without content until the next change.
    if (!_state->follow(_settings.state(), QStringLiteral("Error: "))) return;
    _content = _buildData(this);
    _state->replaceData(_content);
    _state->showData(false);
}

// `row` refers into the notifier's state and is good only while the content is being built. That
// is why the click handlers below capture `this` alone and never the row.
QWidget* AutoBackupSettingsCard::_buildData(QWidget* parent) {
    const AutoBackupSettingsModel& row = *_settings.state().value();
    auto* content = new QWidget(parent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(16);
    auto* badge = new QLabel(content);
    badge->setPixmap(AppIcons::pixmap(QStringLiteral("backup"), look::primary(this), 26, devicePixelRatioF()));
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                             .arg(look::withOpacity(look::primary(this), 0.12).name(QColor::HexArgb)));
    head->addWidget(badge, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        wrappedText(QStringLiteral("Respaldos automáticos"), 18, 700, AppTone::onSurface, content, "autoBackupTitle"));
    titles->addWidget(wrappedText(QStringLiteral("Crea una copia sola, sin que tengas que acordarte."), 13, 400,
                                  AppTone::muted, content));
    head->addLayout(titles, 1);
    auto* toggle = new ToggleSwitch(content);
    toggle->setObjectName(QStringLiteral("autoBackupSwitch"));
    // The flags are stored as numbers and only 1 counts as on; the same test is used for the
    // switch, the early return and the two moments.
    toggle->setChecked(row.enabled == 1);
    connect(toggle, &QAbstractButton::clicked, this, [this](bool on) {
        AutoBackupSettingsNotifier::Update changes;
        changes.enabled = on;
        _settings.update(changes);
    });
    head->addWidget(toggle, 0, Qt::AlignVCenter);
    column->addLayout(head);
    // The folder and moment are hidden while the switch is off, but its click sets `enabled` alone
    // and no other field of the update.
    if (row.enabled != 1) return content;

    column->addWidget(dividerLine(content));
    column->addWidget(wrappedText(QStringLiteral("Carpeta de destino"), 15, 700, AppTone::onSurface, content));

    auto* advice = new QFrame(content);
    advice->setObjectName(QStringLiteral("autoBackupAdvice"));
    const QColor warning = look::warning(this);
    // Both colours are see-through tints of the warning colour, so they are written with HexArgb;
    // plain name() would lose the alpha and give a solid block.
    advice->setStyleSheet(QStringLiteral("#autoBackupAdvice { background: %1; border: 1px solid %2; "
                                         "border-radius: 10px; }")
                              .arg(look::withOpacity(warning, 0.10).name(QColor::HexArgb),
                                   look::withOpacity(warning, 0.35).name(QColor::HexArgb)));
    auto* adviceLine = new QHBoxLayout(advice);
    adviceLine->setContentsMargins(12, 10, 12, 10);
    adviceLine->setSpacing(10);
    auto* adviceIcon = new QLabel(advice);
    adviceIcon->setPixmap(AppIcons::pixmap(QStringLiteral("lightbulb"), warning, 20, devicePixelRatioF()));
    adviceLine->addWidget(adviceIcon, 0, Qt::AlignTop);
    adviceLine->addWidget(
        wrappedText(
            QStringLiteral("Recomendado: elige una unidad distinta a donde está instalado el programa (ej. un USB o "
                           "disco externo). Si el equipo falla, un respaldo guardado en el mismo disco también se "
                           "pierde."),
            13, 400, AppTone::onSurface, advice),
        1);
    column->addWidget(advice);

    auto* folderRow = new QFrame(content);
    folderRow->setObjectName(QStringLiteral("autoBackupFolderRow"));
    folderRow->setStyleSheet(QStringLiteral("#autoBackupFolderRow { border: 1px solid %1; border-radius: 10px; }")
                                 .arg(look::border(this).name(QColor::HexArgb)));
    auto* folderLine = new QHBoxLayout(folderRow);
    folderLine->setContentsMargins(12, 8, 8, 8);
    folderLine->setSpacing(10);
    auto* folderIcon = new QLabel(folderRow);
    folderIcon->setPixmap(AppIcons::pixmap(QStringLiteral("folder"), look::muted(this), 20, devicePixelRatioF()));
    folderLine->addWidget(folderIcon);
    // A missing path and an empty one both count as no folder. The result picks the text, its
    // weight and its tone together, so the placeholder looks different from a real path.
    const bool hasFolder = row.folderPath && !row.folderPath->isEmpty();
    auto* folder = new ElidedLabel(hasFolder ? *row.folderPath : kNoFolder, folderRow);
    folder->setObjectName(QStringLiteral("autoBackupFolder"));
    setTextStyle(folder, 14, hasFolder ? 500 : 400, hasFolder ? AppTone::onSurface : AppTone::muted);
    folderLine->addWidget(folder, 1);
    auto* choose = new QPushButton(QStringLiteral("Elegir"), folderRow);
    choose->setObjectName(QStringLiteral("autoBackupChoose"));
    choose->setIcon(AppIcons::icon(QStringLiteral("folder_open"), look::primary(this)));
    choose->setCursor(Qt::PointingHandCursor);
    // The returned task can be dropped here: a QCoro coroutine starts running at once and goes on
    // without its Task object.
    connect(choose, &QPushButton::clicked, this, [this] { chooseFolder(); });
    folderLine->addWidget(choose);
    column->addWidget(folderRow);

    column->addSpacing(4);
    column->addWidget(wrappedText(QStringLiteral("¿Cuándo respaldar?"), 15, 700, AppTone::onSurface, content));
    const bool onClosure = row.onClosure == 1;
    // The closing moment wins when both flags are stored as 1, so at most one radio is checked.
    // With both at 0 neither is.
    const bool onExit = row.onExit == 1 && !onClosure;
    QRadioButton* closing = momentRow(column, QStringLiteral("Al confirmar un cierre de caja"), {}, onClosure,
                                      "autoBackupOnClosure", content);
    QRadioButton* leaving =
        momentRow(column, QStringLiteral("Al salir del programa"),
                  QStringLiteral("Solo aplica al usar el botón \"Salir del programa\" dentro de la app — no al cerrar "
                                 "la ventana con la X."),
                  onExit, "autoBackupOnExit", content);
    // Both flags are written in one update. Setting only the chosen one could leave the other at
    // 1, and a stored closure flag would then hide a choice of the exit moment.
    connect(closing, &QRadioButton::clicked, this, [this] {
        AutoBackupSettingsNotifier::Update changes;
        changes.onClosure = true;
        changes.onExit = false;
        _settings.update(changes);
    });
    connect(leaving, &QRadioButton::clicked, this, [this] {
        AutoBackupSettingsNotifier::Update changes;
        changes.onClosure = false;
        changes.onExit = true;
        _settings.update(changes);
    });

    column->addWidget(wrappedText(QStringLiteral("Cada respaldo automático incluye todo el sistema (ventas, productos, "
                                                 "clientes, usuarios, planilla, caja y ajustes)."),
                                  12, 400, AppTone::muted, content, "autoBackupNote"));
    // Without a recorded run the line is left out altogether. The time is turned into local time
    // before it is formatted.
    if (row.lastRunAt)
        column->addWidget(wrappedText(QStringLiteral("Último respaldo automático: ") +
                                          row.lastRunAt->toLocalTime().toString(DatePatterns::kStamp),
                                      12, 600, AppTone::success, content, "autoBackupLastRun"));
    return content;
}

// Asks for a folder and stores the answer. Nothing on the card is changed here; the new path
// appears when the notifier publishes the row and the card rebuilds.
QCoro::Task<void> AutoBackupSettingsCard::chooseFolder() {
    // The card can be destroyed while the dialog is open. The guarded pointer lives in the
    // coroutine's frame and turns null then, so it must be tested after the wait and before any
    // member is used.
    QPointer<AutoBackupSettingsCard> self(this);
    platform::ChooseFolderRequest request;
    request.title = kFolderDialogTitle;
    // The state may hold no row yet, and the row may hold no path; in either case the request goes
    // out with no start folder set.
    if (const auto* row = _settings.state().value(); row && row->folderPath) request.startFolder = *row->folderPath;
    request.context = this;
    platform::FileDialogs& dialogs = _deps.fileDialogs.get();
    QCoro::Task<std::optional<QString>> asking = dialogs.chooseFolder(std::move(request));
    const std::optional<QString> chosen = co_await std::move(asking);
    // No answer leaves the stored folder as it was. The test of `self` must stay ahead of
    // `_settings`, which is a member of the card.
    if (!self || !chosen) co_return;
    AutoBackupSettingsNotifier::Update changes;
    changes.folderPath = *chosen;
    _settings.update(changes);
}

#include "moc_auto_backup_settings_card.cpp"
