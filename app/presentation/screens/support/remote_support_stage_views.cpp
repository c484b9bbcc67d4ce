// The content of each stage of the remote support dialog.

#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/clipboard_provider.h"
#include "presentation/screens/support/remote_support_dialog.h"
#include "presentation/screens/support/remote_support_texts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/icon_label.h"
#include "presentation/widgets/common/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace stage_texts = remote_support_texts;

namespace {

// The shared heading style of the stages, so that a change of size or weight here reaches all of
// them.
QLabel* title(const QString& text, QWidget* parent) {
    return stageText(text, parent, "remoteSupportTitle", 21, QFont::Bold);
}

// An icon in its colour beside a title.
QWidget* iconTitle(const QString& icon, const QColor& color, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    // Aligned to the top, so that the icon stays beside the first line when a long title wraps.
    QLabel* mark = iconLabel(icon, color, 30, row);
    mark->setObjectName(QStringLiteral("remoteSupportTitleIcon"));
    line->addWidget(mark, 0, Qt::AlignTop);
    line->addWidget(title(text, row), 1);
    return row;
}

QProgressBar* runningBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("remoteSupportProgress"));
    // Equal limits of 0 make Qt show a busy bar without a value. preparingView() widens the range
    // once the download size is known, which turns it into a normal progress bar.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    return bar;
}

// A tinted box with an icon and a text.
QWidget* notice(const QString& icon, const QString& text, const QColor& color, QWidget* parent, const char* name) {
    auto* box = new QFrame(parent);
    box->setObjectName(QLatin1String(name));
    // The #name selector keeps background and radius on the box alone; without it the labels
    // inside would inherit them. HexArgb is needed because the plain colour name drops the alpha
    // value, and the 10 % tint would become a solid colour.
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                           .arg(QLatin1String(name), look::withOpacity(color, 0.10).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(10);
    line->addWidget(iconLabel(icon, color, 22, box), 0, Qt::AlignTop);
    line->addWidget(stageText(text, box, nullptr, 14), 1);
    return box;
}

}  // namespace

// Puts the buttons at the bottom right of a view, in list order: left to right when they fit in
// one row, otherwise from top to bottom. Views call it last, because the stretch it adds pushes
// everything after it down.
void RemoteSupportDialog::addButtons(QVBoxLayout* column, const QList<QPushButton*>& buttons) {
    int needed = 0;
    // Each button counts with a gap of 10, the last one too, so the row needs 10 less than the sum
    // says and the test errs towards stacking.
    for (QPushButton* button : buttons) needed += button->sizeHint().width() + 10;
    // Starts from the dialog's size hint, because the view is still being built and has no width
    // of its own. In the wide layout with a hint of 760, room is 760 - 240 - 56 = 464: two buttons
    // of 150 need 320 and share a row, three need 480 and are stacked.
    const int room = sizeHint().width() - (isWide() ? 240 : 0) - 56;
    column->addStretch(1);
    if (needed <= room) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addStretch(1);
        for (QPushButton* button : buttons) row->addWidget(button);
        column->addLayout(row);
        return;
    }
    // Too wide for one row: one under the other, at the right.
    for (QPushButton* button : buttons) column->addWidget(button, 0, Qt::AlignRight);
}

// One value to be copied into RustDesk, with its caption and a copy button. The row is made
// without a parent; the layout it is added to gives it one, so a caller must not leave it out of a
// layout.
QWidget* RemoteSupportDialog::copyRow(const QString& name, const QString& value, const char* objectName) {
    auto* row = new QFrame;
    row->setObjectName(QLatin1String(objectName));
    // The object name doubles as the style selector, so the border is drawn around the row and not
    // around each label in it.
    row->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }")
                           .arg(QLatin1String(objectName), look::border(this).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 6, 6, 6);
    line->setSpacing(8);
    // The caption over the value, so that a long key fits a narrow window.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* caption = stageText(name, row, nullptr, 12, QFont::DemiBold, look::muted(this));
    caption->setWordWrap(false);
    texts->addWidget(caption);
    QLabel* shown = stageText(value, row, nullptr, 14, QFont::DemiBold);
    shown->setObjectName(QStringLiteral("copyValue"));
    // The value can also be marked and copied by hand.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setWordWrap(false);
    // Ignored lets the label shrink below its text width. A long key is then cut off on screen
    // instead of forcing the whole dialog wider; the copy button still copies all of it.
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(shown);
    line->addLayout(texts, 1);
    auto* copy = new QToolButton(row);
    copy->setObjectName(QStringLiteral("copyButton"));
    copy->setToolTip(QStringLiteral("Copiar"));
    copy->setIcon(AppIcons::icon(QStringLiteral("content_copy"), look::primary(this)));
    copy->setAutoRaise(true);
    copy->setCursor(Qt::PointingHandCursor);
    // Name and value are captured by copy, because the click comes long after the caller's strings
    // are gone. The name also forms the message, as in "Servidor de ID copiado".
    connect(copy, &QToolButton::clicked, this, [this, name, value] {
        _clipboard.setText(value);
        Toast::showMessage(this, name + QStringLiteral(" copiado"));
    });
    line->addWidget(copy);
    return row;
}

// Lays a numbered circle beside `body` and takes ownership of it, so callers may pass a widget
// without a parent. The number goes into the object name too, as in "remoteSupportStep2".
QWidget* RemoteSupportDialog::step(int number, QWidget* body) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("remoteSupportStep%1").arg(number));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* circle = new QLabel(QString::number(number), row);
    circle->setAlignment(Qt::AlignCenter);
    circle->setFixedSize(24, 24);
    // A radius of 12, half of the fixed 24, is what makes the square label a circle; the two have
    // to change together.
    circle->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 12px; font-weight: 700;")
                              .arg(look::primary(this).name(), look::onPrimary(this).name()));
    line->addWidget(circle, 0, Qt::AlignTop);
    body->setParent(row);
    line->addWidget(body, 1);
    return row;
}

// Built anew for each progress report, so the bar carries nothing over and takes its value from
// the state each time. There is no button here: the stage ends when the flow moves on.
QWidget* RemoteSupportDialog::preparingView() {
    const RemoteSupportState& state = _flow->state();
    auto [view, layout] = stageColumn(this);
    layout->addWidget(title(stage_texts::preparingTitle(state.step), view));
    layout->addWidget(
        stageText(stage_texts::preparingText(state.step), view, "remoteSupportText", 15, 400, look::muted(this)));
    auto* bar = runningBar(view);
    layout->addWidget(bar);
    // Without a download line the bar stays in its busy form and no sizes are shown.
    if (const auto line = stage_texts::downloadLine(state)) {
        // Thousandths rather than hundredths make the bar move in finer steps: a fraction of 0.25
        // becomes 250 of 1000.
        bar->setRange(0, 1000);
        bar->setValue(int(line->fraction * 1000));
        auto* row = new QHBoxLayout;
        row->addWidget(stageText(line->sizes, view, "remoteSupportDownloadSizes", 13, 500, look::muted(this)));
        row->addStretch(1);
        auto* percent = stageText(line->percent, view, "remoteSupportDownloadPercent", 13, 600, look::muted(this));
        // Kept on one line, so that the percentage does not break when the sizes beside it take up
        // the room.
        percent->setWordWrap(false);
        row->addWidget(percent);
        layout->addLayout(row);
    }
    layout->addStretch(1);
    return view;
}

// Has two forms over the same ID field and buttons. After plan B it lists numbered steps, because
// the user has to open or install RustDesk alone; otherwise it shows the message that asked for
// the ID, or a standard one.
QWidget* RemoteSupportDialog::manualIdView() {
    const RemoteSupportState& state = _flow->state();
    auto [view, layout] = stageColumn(this);
    layout->addWidget(title(stage_texts::manualIdTitle(state), view));
    if (state.fallbackUsed) {
        layout->addWidget(notice(QStringLiteral("shield"),
                                 QStringLiteral("No se pudo preparar RustDesk automáticamente; es posible que el "
                                                "antivirus de este equipo lo haya bloqueado. Continuemos con estos "
                                                "pasos."),
                                 look::warning(this), view, "remoteSupportFallbackNotice"));
        // installedOpened tells which of the two ways fallback() took: an installed copy was
        // started, or the browser was sent to the download.
        const QString opened =
            state.installedOpened
                ? QStringLiteral("Se abrió RustDesk en este equipo.")
                : QStringLiteral(
                      "Se abrió la descarga oficial de RustDesk en su navegador. Al terminar, ábrala desde "
                      "Descargas. Si Windows muestra un aviso, seleccione \"Más información\" → \"Ejecutar "
                      "de todas formas\". Si el antivirus la bloquea, permítala en Seguridad de Windows → "
                      "Protección contra virus → Historial de protección.");
        layout->addWidget(step(1, stageText(opened, nullptr)));
        // The server step exists only for a configuration with its own server. It also shifts the
        // numbering: asking for the ID is step 3 with it and step 2 without it. The test for a
        // missing config must come first, as the branch below reads host and key from it.
        const bool ownServer = state.config && state.config->hasOwnServer();
        if (ownServer) {
            // Both texts end by announcing the data to paste, so the two copy rows follow in
            // either case, even when the configuration was already written and they serve only as
            // a way out.
            const QString configure =
                state.ownServerConfigured
                    ? QStringLiteral(
                          "Tolvano ya configuró RustDesk para el soporte. Si RustDesk estaba abierto desde "
                          "antes, ciérrelo y vuelva a abrirlo. Abajo en su ventana debe decir \"Listo\". "
                          "Solo si aparece \"configure su propio servidor\", abra los Ajustes (ícono ⋮ "
                          "junto a su ID) → Red → \"Servidor ID/Relay\" y pegue estos datos:")
                    : QStringLiteral(
                          "Solo la primera vez: en RustDesk, abra los Ajustes (ícono ⋮ junto a su ID) → "
                          "Red. Si aparece \"Desbloquear ajustes de red\", selecciónelo. Luego ingrese a "
                          "\"Servidor ID/Relay\" y pegue los siguientes datos. Si ya lo configuró "
                          "anteriormente, omita este paso.");
            // Text and copy rows share one widget, because step() takes a single body.
            auto* second = new QWidget;
            auto* lines = new QVBoxLayout(second);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(8);
            lines->addWidget(stageText(configure, second));
            lines->addWidget(copyRow(QStringLiteral("Servidor de ID"), state.config->host, "remoteSupportCopyHost"));
            lines->addWidget(copyRow(QStringLiteral("Clave (Key)"), state.config->key, "remoteSupportCopyKey"));
            layout->addWidget(step(2, second));
            layout->addWidget(
                step(3, stageText(QStringLiteral("Ingrese aquí su ID de RustDesk: es el número que aparece "
                                                 "en la ventana de RustDesk, debajo de \"ID\" (por ejemplo: "
                                                 "1 234 567 890)."),
                                  nullptr)));
        } else {
            layout->addWidget(
                step(2, stageText(QStringLiteral("Ingrese aquí su ID de RustDesk: es el número que aparece "
                                                 "en la ventana de RustDesk, debajo de \"ID\"."),
                                  nullptr)));
        }
        // Small and muted, below the steps: it is meant for support staff, and is left out when no
        // reason was recorded.
        if (state.fallbackReason)
            layout->addWidget(stageText(QStringLiteral("Detalle técnico: ") + *state.fallbackReason, view,
                                        "remoteSupportTechnicalDetail", 12, 400, look::muted(this)));
    } else {
        layout->addWidget(stageText(
            state.errorText.value_or(QStringLiteral("Ingrese el número de ID que aparece en la ventana de RustDesk.")),
            view, "remoteSupportText"));
    }
    layout->addWidget(
        stageText(QStringLiteral("ID de RustDesk"), view, nullptr, 13, QFont::DemiBold, look::muted(this)));
    // The dialog's own field is lent to this view, so an ID typed before a rebuild is still there.
    // setParent() hides a widget, hence the show() after it; keepFields() takes the field back
    // before the next view is built.
    _idField->setParent(view);
    _idField->show();
    layout->addWidget(_idField);
    auto* cancel = new AppButton(
        QStringLiteral("Cancelar"), [this] { closeDialog(); }, AppButtonVariant::secondary, {}, view);
    cancel->setObjectName(QStringLiteral("remoteSupportCancel"));
    auto* send = new AppButton(
        QStringLiteral("Enviar solicitud"),
        [this] {
            // The text is checked again at the click and only the cleaned ID is passed on, since
            // send() expects one without blanks. The task is dropped on purpose: the result comes
            // back through changed().
            if (const auto id = stage_texts::sendableId(_idField->text())) (void)_flow->send(*id);
        },
        AppButtonVariant::primary, AppIcons::icon(QStringLiteral("send"), look::onPrimary(this)), view);
    send->setObjectName(QStringLiteral("remoteSupportSend"));
    // Held in a QPointer, which turns null when the button is deleted with its view.
    // updateSendButton() can therefore run in any stage.
    _sendButton = send;
    addButtons(layout, {cancel, send});
    return view;
}

void RemoteSupportDialog::updateSendButton() {
    // Uses the same sendableId() test as the click itself, so the button is enabled exactly when a
    // click would send something.
    if (_sendButton) _sendButton->setEnabled(stage_texts::sendableId(_idField->text()).has_value());
}

// Offers no button, so the flow has to leave this stage by itself, on failure as well; send() and
// start() turn unexpected errors into the error stage for that reason.
QWidget* RemoteSupportDialog::sendingView() {
    auto [view, layout] = stageColumn(this);
    layout->addWidget(title(QStringLiteral("Enviando la solicitud…"), view));
    layout->addWidget(runningBar(view));
    layout->addStretch(1);
    return view;
}

namespace {
void addCaseLine(QVBoxLayout* layout, const RemoteSupportState& state, QWidget* view) {
    // Nothing is added while the server has given no case number, so no gap or empty caption
    // appears.
    if (state.caseNumber)
        layout->addWidget(stageText(stage_texts::caseLine(*state.caseNumber), view, "remoteSupportCaseLine", 14,
                                    QFont::DemiBold, look::muted(view)));
}
}  // namespace

// Shown from the receipt of the request until poll() ends the wait. It is rebuilt after each poll
// that leaves the stage at waiting, so anything added here must come from the state or it is lost.
QWidget* RemoteSupportDialog::waitingView() {
    auto [view, layout] = stageColumn(this);
    layout->addWidget(title(QStringLiteral("Buscando un técnico disponible…"), view));
    addCaseLine(layout, _flow->state(), view);
    // The 3 minutes are plain text and do not follow kWaitAtMost, which is 200 s or 3 min 20 s.
    // Whoever changes that limit has to change this sentence by hand.
    layout->addWidget(
        stageText(QStringLiteral("Su solicitud fue enviada al equipo de soporte de Tolvano. Por favor, "
                                 "espere unos instantes: le avisaremos aquí en cuanto un técnico la acepte. "
                                 "Este proceso puede tardar hasta 3 minutos."),
                  view, "remoteSupportText"));
    layout->addWidget(runningBar(view));
    // Closing only ends the polling here; no call withdraws the request that was sent.
    auto* close = new AppButton(
        QStringLiteral("Cerrar"), [this] { closeDialog(); }, AppButtonVariant::secondary, {}, view);
    close->setObjectName(QStringLiteral("remoteSupportClose"));
    addButtons(layout, {close});
    return view;
}

// Reached only from poll() when the status is "accepted". The polling has stopped by then, so the
// view stays as it is until the user closes it.
QWidget* RemoteSupportDialog::sentView() {
    const RemoteSupportState& state = _flow->state();
    auto [view, layout] = stageColumn(this);
    layout->addWidget(iconTitle(QStringLiteral("check_circle"), look::success(this),
                                QStringLiteral("Un técnico se conectará en breve"), view));
    addCaseLine(layout, state, view);
    layout->addWidget(
        stageText(QStringLiteral("Un técnico de Tolvano aceptó su solicitud. Por favor, mantenga RustDesk "
                                 "abierto: al momento de la conexión aparecerá una ventana solicitando su "
                                 "autorización. Seleccione \"Aceptar\" para recibir la asistencia."),
                  view, "remoteSupportText"));
    layout->addWidget(notice(QStringLiteral("privacy_tip"),
                             QStringLiteral("Es posible que Windows o RustDesk le soliciten un permiso para compartir "
                                            "la pantalla. Este permiso no graba ni almacena información: únicamente "
                                            "permite que el soporte visualice y opere su pantalla durante esta "
                                            "asistencia, y solo con su autorización."),
                             look::primary(this), view, "remoteSupportPrivacyNotice"));
    auto* box = new QFrame(view);
    box->setObjectName(QStringLiteral("remoteSupportIdBox"));
    // Limited to this box by its name, so that the labels inside get no border of their own.
    box->setStyleSheet(QStringLiteral("#remoteSupportIdBox { border: 1px solid %1; border-radius: 12px; }")
                           .arg(look::border(this).name(QColor::HexArgb)));
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(16, 12, 16, 12);
    inside->setSpacing(4);
    inside->addWidget(
        stageText(QStringLiteral("Su ID de asistencia"), box, nullptr, 13, QFont::DemiBold, look::muted(this)));
    // sentId is set before each request goes out, so in this stage it is present; the empty
    // default only avoids reading a missing value.
    QLabel* id = stageText(stage_texts::groupedId(state.sentId.value_or(QString())), box, "remoteSupportSentId", 28,
                           QFont::Bold);
    // Lets the user mark the ID and pass it on, as there is no copy button here.
    id->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inside->addWidget(id);
    layout->addWidget(box);
    auto* understood = new AppButton(
        QStringLiteral("Entendido"), [this] { closeDialog(); }, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("check"), look::onPrimary(this)), view);
    understood->setObjectName(QStringLiteral("remoteSupportUnderstood"));
    addButtons(layout, {understood});
    return view;
}

// Reached when nobody took the request or the deadline passed. Besides closing, it can ask for a
// contact, so that the open request can be followed up later.
QWidget* RemoteSupportDialog::missedView() {
    const RemoteSupportState& state = _flow->state();
    auto [view, layout] = stageColumn(this);
    layout->addWidget(iconTitle(QStringLiteral("schedule"), look::warning(this),
                                QStringLiteral("En este momento no hay técnicos disponibles"), view));
    addCaseLine(layout, state, view);
    layout->addWidget(stageText(stage_texts::missedText(state), view, "remoteSupportText"));
    // Asked for only while no contact is known: neither reported by the server during polling nor
    // saved from this form. After a successful save the rebuild drops field and button, and only
    // "Cerrar" is left.
    const bool askContact = !state.hasContact && !state.contactSaved;
    QList<QPushButton*> buttons;
    auto* close = new AppButton(
        QStringLiteral("Cerrar"), [this] { closeDialog(); }, AppButtonVariant::secondary, {}, view);
    close->setObjectName(QStringLiteral("remoteSupportClose"));
    buttons << close;
    if (askContact) {
        // Lent by the dialog like the ID field. Saving rebuilds this view at its start and its
        // end, and the typed contact has to outlast both, above all when it fails and must be sent
        // again.
        _contactField->setParent(view);
        _contactField->setEnabled(!state.savingContact);
        _contactField->show();
        layout->addWidget(_contactField);
        // Cleared at the start of each new try, so an old error does not stand beside "Enviando…".
        if (state.followUpError)
            layout->addWidget(
                stageText(*state.followUpError, view, "remoteSupportFollowUpError", 13, 500, look::error(this)));
        auto* send = new AppButton(
            state.savingContact ? QStringLiteral("Enviando…") : QStringLiteral("Enviar datos"),
            [this] { (void)_flow->saveFollowUpContact(_contactField->text()); }, AppButtonVariant::primary,
            AppIcons::icon(QStringLiteral("send"), look::onPrimary(this)), view);
        send->setObjectName(QStringLiteral("remoteSupportSendContact"));
        // Disabled while a save runs, so that a second click cannot start another one.
        send->setEnabled(!state.savingContact);
        buttons << send;
    }
    addButtons(layout, buttons);
    return view;
}

// Shows the message of a failed step with three ways on: close, write by WhatsApp, or try again.
// WhatsApp leaves the dialog open, so a retry is still possible afterwards.
QWidget* RemoteSupportDialog::errorView() {
    const RemoteSupportState& state = _flow->state();
    auto [view, layout] = stageColumn(this);
    layout->addWidget(iconTitle(QStringLiteral("error"), look::error(this),
                                QStringLiteral("No se pudo solicitar la asistencia"), view));
    layout->addWidget(
        stageText(state.errorText.value_or(QStringLiteral("Ocurrió un error.")), view, "remoteSupportText"));
    auto* close = new AppButton(
        QStringLiteral("Cerrar"), [this] { closeDialog(); }, AppButtonVariant::secondary, {}, view);
    close->setObjectName(QStringLiteral("remoteSupportClose"));
    auto* whatsapp = new AppButton(
        QStringLiteral("Escribir por WhatsApp"), [this] { openWhatsapp(); }, AppButtonVariant::secondary, {}, view);
    whatsapp->setObjectName(QStringLiteral("remoteSupportWhatsapp"));
    // Starts the same flow again rather than a new one: start() clears the progress and the error
    // text, and its first publish() replaces this view with the preparing stage.
    auto* retry = new AppButton(
        QStringLiteral("Reintentar"), [this] { (void)_flow->start(); }, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("refresh"), look::onPrimary(this)), view);
    retry->setObjectName(QStringLiteral("remoteSupportRetry"));
    // With three buttons this is the row most likely to be too wide, and addButtons() then stacks
    // them in this order.
    addButtons(layout, {close, whatsapp, retry});
    return view;
}
