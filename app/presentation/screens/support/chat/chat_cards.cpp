/*
 * Builds three cards of a support conversation and sends what the user does in them to
 * SupportChatService. Each request follows the same path: a busy flag refuses a second press, the
 * controls are disabled or redrawn, the service is awaited, and a QPointer tells whether the card
 * still exists before its members are touched again. The remote request and closed cards also take
 * new chat snapshots through setChat() and rebuild their variable part from the current fields, so
 * the fields must be updated before the rebuild.
 */
#include "presentation/screens/support/chat/chat_cards.h"

#include "core/providers/app_context.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "infrastructure/services/support/support_exception.h"
#include "presentation/app_root.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/support/chat/chat_look.h"
#include "presentation/screens/support/chat/support_chat_texts.h"
#include "presentation/screens/support/remote_support_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using chat_look::ButtonKind;
namespace texts = support_chat_texts;

namespace {

// The object name is the style selector, so the background and border apply to the card and not to
// its children. A QWidget subclass paints a style sheet background only with WA_StyledBackground
// set.
QVBoxLayout* cardColumn(QWidget* card, const char* name) {
    card->setObjectName(QLatin1String(name));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
            .arg(QLatin1String(name), look::surface(card).name(), look::border(card).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    return column;
}

QWidget* statusLine(const QString& icon, const QColor& color, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("remoteRequestStatus"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(chat_look::iconLabel(icon, color, 18, row));
    QLabel* label = chat_look::plainLabel(text, row, 13, 600, color);
    label->setObjectName(QStringLiteral("remoteRequestStatusText"));
    line->addWidget(label, 1);
    return row;
}

}  // namespace

// ---- remote request -------------------------------------------------------

RemoteRequestCard::RemoteRequestCard(const SupportScreenDeps& deps, SupportChatMessage message,
                                     std::optional<SupportChat> chat, bool readOnly, QWidget* parent)
    : QWidget(parent), _deps(deps), _message(std::move(message)), _chat(std::move(chat)), _readOnly(readOnly) {
    _column = cardColumn(this, "remoteRequestCard");
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(chat_look::iconLabel(QStringLiteral("screen_share"), look::primary(this), 20, this));
    head->addWidget(chat_look::plainLabel(QStringLiteral("Solicitud de conexión remota"), this, 14, 700), 1);
    _column->addLayout(head);
    _text = chat_look::plainLabel(_message.text, this, 14);
    _text->setObjectName(QStringLiteral("remoteRequestText"));
    _column->addWidget(_text);
    _column->addWidget(chat_look::plainLabel(
        QStringLiteral("Usted verá en todo momento lo que se realice en su pantalla."), this, 12, 400, AppTone::muted));
    _error = chat_look::plainLabel({}, this, 13, 400, AppTone::error);
    _error->setObjectName(QStringLiteral("remoteRequestError"));
    _error->hide();
    _column->addWidget(_error);
    rebuildActions();
}

// Decides whether the buttons may be offered: a read-only card, a card without a chat and a chat
// in a status other than "active" all give false.
bool RemoteRequestCard::live() const { return !_readOnly && _chat && _chat->status == QLatin1String("active"); }

QString RemoteRequestCard::errorText() const { return _error->isHidden() ? QString() : _error->text(); }

// An equal snapshot is ignored, so the buttons are not replaced under the user's pointer when
// nothing changed.
void RemoteRequestCard::setChat(const std::optional<SupportChat>& chat) {
    if (chat == _chat) return;
    _chat = chat;
    rebuildActions();
}

// Only the text is refreshed; the actions depend on the chat, not on the message.
void RemoteRequestCard::setMessage(const SupportChatMessage& message) {
    _message = message;
    _text->setText(message.text);
}

// Replaces the whole action area according to the chat's remote state, the busy flag and live().
// It appends to _column, so the constructor calls it last, after the fixed labels.
void RemoteRequestCard::rebuildActions() {
    if (_actions) {
        // answer() gets here from inside a click on one of these buttons, so the old area must
        // outlive the current event. It is hidden at once because deleteLater() leaves it in place
        // until control is back in the event loop.
        _actions->hide();
        _actions->deleteLater();
    }
    _actions = new QWidget(this);
    auto* row = new QVBoxLayout(_actions);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(8);
    // A missing chat and a missing remote state both become an empty string, which matches no
    // named state and ends in the last branch. A "requested" state on a card that is not live ends
    // there too and shows "Atendida" without buttons.
    const QString remote = _chat ? _chat->remote.value_or(QString()) : QString();
    if (live() && remote == QLatin1String("requested")) {
        QPushButton* accept = chat_look::button(QStringLiteral("Aceptar conexión remota"), QStringLiteral("check"),
                                                ButtonKind::filled, "remoteRequestAccept", _actions);
        QPushButton* reject =
            chat_look::button(QStringLiteral("Rechazar"), {}, ButtonKind::text, "remoteRequestReject", _actions);
        accept->setEnabled(!_busy);
        reject->setEnabled(!_busy);
        if (_busy) {
            accept->setIcon({});
            row->addWidget(new BusyIndicator(18, _actions, look::onPrimary(this)));
        }
        connect(accept, &QPushButton::clicked, this, [this] { answer(true); });
        connect(reject, &QPushButton::clicked, this, [this] { answer(false); });
        row->addWidget(accept);
        row->addWidget(reject, 0, Qt::AlignHCenter);
    } else if (live() && remote == QLatin1String("accepted")) {
        QPushButton* go = chat_look::button(QStringLiteral("Continuar con la conexión"), QStringLiteral("play_arrow"),
                                            ButtonKind::filled, "remoteRequestContinue", _actions);
        connect(go, &QPushButton::clicked, this, [this] { launchRemote(); });
        row->addWidget(go);
    } else if (remote == QLatin1String("rejected")) {
        row->addWidget(statusLine(QStringLiteral("block"), look::muted(this), QStringLiteral("Rechazada"), _actions));
    } else if (remote == QLatin1String("ready")) {
        row->addWidget(statusLine(QStringLiteral("check_circle"), look::success(this),
                                  QStringLiteral("Equipo listo para conectar"), _actions));
    } else {
        row->addWidget(
            statusLine(QStringLiteral("check_circle"), look::success(this), QStringLiteral("Atendida"), _actions));
    }
    _column->addWidget(_actions);
    updateGeometry();
}

// Sends the user's decision and, after an acceptance, goes straight on to the remote dialog. The
// card stays busy until that dialog's task is done, so neither button can be pressed meanwhile. A
// SupportException ends up in the error label and the buttons come back for another try.
QCoro::Task<void> RemoteRequestCard::answer(bool accept) {
    if (!_chat || _busy) co_return;
    QPointer<RemoteRequestCard> self(this);
    // Copied because setChat() may replace _chat while the request is under way.
    const QString requestId = _chat->id;
    _busy = true;
    _error->hide();
    rebuildActions();
    try {
        if (accept) {
            QCoro::Task<void> accepting = SupportChatService::acceptRemote(requestId);
            co_await std::move(accepting);
            // The card may have been destroyed during the acceptance; launchRemote() is a member,
            // so it is called only if the card still exists.
            if (self) {
                QCoro::Task<void> launching = launchRemote();
                co_await std::move(launching);
            }
        } else {
            QCoro::Task<void> rejecting = SupportChatService::rejectRemote(requestId);
            co_await std::move(rejecting);
        }
    } catch (const SupportException& error) {
        if (self) {
            _error->setText(error.message());
            _error->show();
        }
    }
    if (!self) co_return;
    _busy = false;
    rebuildActions();
}

// Reached both from answer() and from the "Continuar con la conexión" button of an already
// accepted request. Without an AppRoot above the card or without a chat it does nothing.
QCoro::Task<void> RemoteRequestCard::launchRemote() {
    QWidget* context = AppRoot::of(this);
    if (!context || !_chat) co_return;
    const QString requestId = _chat->id;
    // The request id and the dependencies are copied into the coroutine before minimize(), and no
    // member is read after that call, so the rest does not depend on the card still being there.
    const SupportScreenDeps deps = _deps;
    deps.supportChat.get().minimize();
    QCoro::Task<void> showing = RemoteSupportDialog::show(context, deps, requestId);
    co_await std::move(showing);
}

// ---- missed ---------------------------------------------------------------

MissedCard::MissedCard(const SupportScreenDeps& deps, QString requestId, QWidget* parent)
    : QWidget(parent), _deps(deps), _requestId(std::move(requestId)) {
    QVBoxLayout* column = cardColumn(this, "missedCard");
    column->addWidget(
        chat_look::plainLabel(QStringLiteral("No se encontró un técnico disponible en este momento"), this, 15, 700));
    column->addWidget(chat_look::plainLabel(
        QStringLiteral("Déjenos sus datos y nos pondremos en contacto con usted lo más pronto posible."), this, 13, 400,
        AppTone::muted));
    _contact = new QLineEdit(this);
    _contact->setObjectName(QStringLiteral("missedContact"));
    _contact->setPlaceholderText(QStringLiteral("Teléfono, WhatsApp o correo"));
    _contact->setMaxLength(80);
    // Enter and the send button share submit(), whose busy check keeps the two from sending twice.
    connect(_contact, &QLineEdit::returnPressed, this, [this] { submit(); });
    column->addWidget(_contact);
    _error = chat_look::plainLabel({}, this, 12, 400, AppTone::error);
    _error->setObjectName(QStringLiteral("missedError"));
    // Caps the error at about two lines, so a long service message cannot stretch the card: with a
    // line spacing of 15 px the limit is 15 * 2 + 4 = 34 px.
    _error->setMaximumHeight(_error->fontMetrics().lineSpacing() * 2 + 4);
    _error->hide();
    column->addWidget(_error);
    _send = chat_look::button(QStringLiteral("Enviar"), QStringLiteral("send"), ButtonKind::filled, "missedSend", this);
    connect(_send, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(_send);
    QPushButton* whatsapp = chat_look::button(QStringLiteral("Escribir por WhatsApp"), QStringLiteral("chat"),
                                              ButtonKind::text, "missedWhatsapp", this);
    connect(whatsapp, &QPushButton::clicked, this, [this] { chat_look::openWhatsapp(this); });
    column->addWidget(whatsapp, 0, Qt::AlignHCenter);
}

// Keeps the flag, the field and the button in step; submit() relies on the flag, the user sees the
// other two.
void MissedCard::setBusy(bool busy) {
    _busy = busy;
    _contact->setEnabled(!busy);
    _send->setEnabled(!busy);
    _send->setText(busy ? QStringLiteral("Enviando…") : QStringLiteral("Enviar"));
}

// Sends the trimmed contact. Blank input is refused before the card turns busy, so only the
// message changes. The typed text stays in the field whatever the outcome, which lets a failed
// send be repeated as it is.
QCoro::Task<void> MissedCard::submit() {
    if (_busy) co_return;
    const QString contact = _contact->text().trimmed();
    if (contact.isEmpty()) {
        _error->setText(QStringLiteral("Indique un teléfono, WhatsApp o correo."));
        _error->show();
        co_return;
    }
    QPointer<MissedCard> self(this);
    setBusy(true);
    _error->hide();
    try {
        QCoro::Task<void> leaving = SupportChatService::leaveContact(_requestId, contact);
        co_await std::move(leaving);
    } catch (const SupportException& error) {
        if (self) {
            _error->setText(error.message());
            _error->show();
        }
    }
    if (self) setBusy(false);
}

// ---- closed ---------------------------------------------------------------

ClosedCard::ClosedCard(const SupportScreenDeps& deps, SupportChat chat, QWidget* parent)
    : QWidget(parent), _deps(deps), _chat(std::move(chat)) {
    _column = cardColumn(this, "closedCard");
    rebuild();
}

// _chosen and _rated are kept across snapshots, so a new one does not undo a rating the user has
// just given.
void ClosedCard::setChat(const SupportChat& chat) {
    if (chat == _chat) return;
    _chat = chat;
    rebuild();
}

// Empties the card and fills it again from _chat, _chosen, _busy and _rated. With a technician and
// no rating it shows the stars, with a technician and a rating the thanks, and without a
// technician neither of them.
void ClosedCard::rebuild() {
    // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
    // The widget goes through deleteLater() because rate() rebuilds from within the click of a
    // star that is being removed.
    while (QLayoutItem* item = _column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QLabel* title = chat_look::plainLabel(texts::closedTitle(_chat), this, 15, 700);
    title->setObjectName(QStringLiteral("closedTitle"));
    title->setAlignment(Qt::AlignHCenter);
    _column->addWidget(title);
    const bool agent = texts::hasAgent(_chat);
    // _rated covers the time between a successful request and the snapshot that carries the
    // rating; without it the stars would come back in between.
    if (agent && !_chat.rating && !_rated) {
        QLabel* ask = chat_look::plainLabel(QStringLiteral("¿Cómo calificaría la atención recibida?"), this, 13);
        ask->setObjectName(QStringLiteral("closedAsk"));
        ask->setAlignment(Qt::AlignHCenter);
        _column->addWidget(ask);
        auto* stars = new QWidget(this);
        stars->setObjectName(QStringLiteral("closedStars"));
        auto* row = new QHBoxLayout(stars);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addStretch();
        for (int n = 1; n <= 5; ++n) {
            auto* star = new QToolButton(stars);
            star->setObjectName(QStringLiteral("closedStar%1").arg(n));
            // Fills the stars up to the chosen one: with _chosen at 3, stars 1 to 3 are filled and
            // 4 and 5 are outlines. At the initial 0 all five are outlines.
            const bool filled = n <= _chosen;
            star->setIcon(AppIcons::icon(filled ? QStringLiteral("star") : QStringLiteral("star_outline"),
                                         filled ? QColor::fromRgba(kStarColor) : look::muted(this)));
            star->setIconSize(QSize(30, 30));
            star->setAutoRaise(true);
            star->setEnabled(!_busy);
            star->setCursor(Qt::PointingHandCursor);
            connect(star, &QToolButton::clicked, this, [this, n] { rate(n); });
            row->addWidget(star);
        }
        row->addStretch();
        _column->addWidget(stars);
    } else if (agent) {
        QLabel* thanks =
            chat_look::plainLabel(QStringLiteral("¡Gracias por su calificación!"), this, 13, 600, AppTone::success);
        thanks->setObjectName(QStringLiteral("closedThanks"));
        thanks->setAlignment(Qt::AlignHCenter);
        _column->addWidget(thanks);
    }
    // The click handler captures its own copy of the handle and not the card, so it uses no member
    // of the card.
    const ProviderHandle<SupportChatController> chat = _deps.supportChat;
    QPushButton* again = chat_look::button(QStringLiteral("Nueva conversación"), QStringLiteral("add_comment"),
                                           ButtonKind::outlined, "closedNewChat", this);
    connect(again, &QPushButton::clicked, this, [chat] { chat->startNew(); });
    _column->addWidget(again);
    updateGeometry();
}

// Stores the choice and rebuilds before sending, so the pressed stars appear filled and disabled
// while the request runs. After a failure _chosen is kept and the stars are enabled again; after a
// success _rated switches the card to the thanks.
QCoro::Task<void> ClosedCard::rate(int stars) {
    if (_busy) co_return;
    QPointer<ClosedCard> self(this);
    _chosen = stars;
    _busy = true;
    rebuild();
    const QString requestId = _chat.id;
    bool done = false;
    try {
        QCoro::Task<void> rating = SupportChatService::rate(requestId, stars);
        co_await std::move(rating);
        done = true;
    } catch (const std::exception&) {
        // The stars stay, ready to be pressed again.
    }
    if (!self) co_return;
    // Must be set before the rebuild below, which reads it to choose between the stars and the
    // thanks.
    if (done) _rated = true;
    _busy = false;
    rebuild();
}

#include "moc_chat_cards.cpp"
