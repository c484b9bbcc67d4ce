/*
 * Builds the scrolling form where the user gives a name and a problem, and turns a valid pair into
 * a support request. The constructor lays out and wires the widgets and fills in the stored name.
 * The button runs the coroutine start(), which checks both fields, disables the form, awaits the
 * service, and then either shows the error or stores the name and attaches the chat controller to
 * the new request id. The form may be destroyed during that wait, so start() touches no widget
 * afterwards without checking that it still exists.
 */
#include "presentation/screens/support/chat/intro_form.h"

#include "core/providers/app_context.h"
#include "infrastructure/services/safe_shared_preferences.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "infrastructure/services/support/support_exception.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/support/chat/chat_look.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using chat_look::ButtonKind;

namespace {

constexpr int kNameLimit = 60;
// QPlainTextEdit has no maximum length of its own, unlike QLineEdit, so this limit is applied by
// hand in the textChanged handler.
constexpr int kProblemLimit = 800;

// Moves an already created field under the new box, which then owns it; the form keeps just a
// plain pointer. The caller still has to put the returned box in a layout.
QWidget* fieldBox(const QString& label, const QString& icon, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(chat_look::iconLabel(icon, look::primary(parent), 16, box));
    head->addWidget(chat_look::plainLabel(label, box, 13, 600), 1);
    column->addLayout(head);
    field->setParent(box);
    column->addWidget(field);
    return box;
}

QWidget* infoRow(const QString& icon, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // Top alignment keeps the icon beside the first line when the text runs over several.
    line->addWidget(chat_look::iconLabel(icon, look::muted(parent), 16, row), 0, Qt::AlignTop);
    line->addWidget(chat_look::plainLabel(text, row, 12, 400, AppTone::muted), 1);
    return row;
}

}  // namespace

IntroForm::IntroForm(const SupportScreenDeps& deps, QWidget* parent) : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("chatIntro"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(12);

    column->addWidget(chat_look::plainLabel(QStringLiteral("¡Hola! 👋"), body, 20, 700));
    column->addWidget(
        chat_look::plainLabel(QStringLiteral("Cuéntenos qué sucede y un técnico de Tolvano le atenderá por este chat."),
                              body, 13, 400, AppTone::muted));

    _name = new QLineEdit(body);
    _name->setObjectName(QStringLiteral("chatIntroName"));
    _name->setMaxLength(kNameLimit);
    // _problem is not created yet at this point. The lambda reads the member when Enter is
    // pressed, long after the constructor has set it.
    connect(_name, &QLineEdit::returnPressed, this, [this] { _problem->setFocus(); });
    column->addWidget(fieldBox(QStringLiteral("Su nombre"), QStringLiteral("person"), _name, body));

    _problem = new QPlainTextEdit(body);
    _problem->setObjectName(QStringLiteral("chatIntroProblem"));
    _problem->setPlaceholderText(QStringLiteral("Ej.: La impresora no imprime los cierres de caja"));
    // Without this, Tab would insert a tab character instead of moving on to the button.
    _problem->setTabChangesFocus(true);
    // Four text lines plus 16 pixels: a line spacing of 17 gives 17 * 4 + 16 = 84.
    _problem->setFixedHeight(_problem->fontMetrics().lineSpacing() * 4 + 16);
    connect(_problem, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = _problem->toPlainText();
        // setPlainText() below emits textChanged again; the nested call finds exactly 800
        // characters and returns here, which ends the recursion. A paste of 1000 characters keeps
        // the first 800, and the cursor, reset by setPlainText(), is put back at the end.
        if (text.size() <= kProblemLimit) return;
        _problem->setPlainText(text.left(kProblemLimit));
        _problem->moveCursor(QTextCursor::End);
    });
    column->addWidget(fieldBox(QStringLiteral("¿En qué le podemos ayudar?"), QStringLiteral("chat"), _problem, body));

    _errorRow = new QWidget(body);
    auto* errorLine = new QHBoxLayout(_errorRow);
    errorLine->setContentsMargins(0, 0, 0, 0);
    errorLine->setSpacing(6);
    errorLine->addWidget(chat_look::iconLabel(QStringLiteral("error"), look::error(body), 16, _errorRow), 0,
                         Qt::AlignTop);
    _error = chat_look::plainLabel({}, _errorRow, 13, 400, AppTone::error);
    _error->setObjectName(QStringLiteral("chatIntroError"));
    errorLine->addWidget(_error, 1);
    _errorRow->hide();
    column->addWidget(_errorRow);

    auto* buttonRow = new QHBoxLayout;
    _button = chat_look::button(QStringLiteral("Iniciar chat"), QStringLiteral("send"), ButtonKind::filled,
                                "chatIntroStart", body);
    _spinner = new BusyIndicator(18, _button, look::onPrimary(body));
    // The spinner is a child of the button but in no layout, so it is positioned by hand and moves
    // along with the button.
    _spinner->move(14, 11);
    _spinner->hide();
    // The returned task is dropped on purpose: a QCoro task starts running at once and carries on
    // without its handle.
    connect(_button, &QPushButton::clicked, this, [this] { start(); });
    buttonRow->addWidget(_button, 1);
    column->addLayout(buttonRow);

    column->addWidget(infoRow(QStringLiteral("lock"),
                              QStringLiteral("Conversación privada entre usted y el equipo de Tolvano."), body));
    column->addWidget(infoRow(
        QStringLiteral("screen_share"),
        QStringLiteral("Si hace falta, el técnico podrá solicitarle conectarse a este equipo. Usted siempre decide."),
        body));
    QPushButton* whatsapp =
        chat_look::button(QStringLiteral("¿Prefiere WhatsApp?"), {}, ButtonKind::text, "chatIntroWhatsapp", body);
    connect(whatsapp, &QPushButton::clicked, this, [this] { chat_look::openWhatsapp(this); });
    column->addWidget(whatsapp, 0, Qt::AlignHCenter);
    column->addStretch();

    // The name used last time, unless the user typed one meanwhile.
    auto store = SafeSharedPreferences::getInstance();
    // If the preferences cannot be opened, the field just stays empty. A stored name longer than
    // the limit is cut by the line edit.
    if (store.ok()) {
        const std::optional<QString> saved = store.value()->getString(SupportChatService::kNameKey);
        if (saved && _name->text().isEmpty()) _name->setText(*saved);
    }
}

// isHidden() tells whether the row itself was hidden, so the answer is right even while the form
// is not on screen, when isVisible() would be false.
QString IntroForm::errorText() const { return _errorRow->isHidden() ? QString() : _error->text(); }

void IntroForm::setError(const QString& text) {
    _error->setText(text);
    _errorRow->setVisible(!text.isEmpty());
}

// Switches the flag and the widgets together. The disabled button stops clicks, while the flag
// also stops direct calls of start().
void IntroForm::setStarting(bool starting) {
    _starting = starting;
    _button->setEnabled(!starting);
    _name->setEnabled(!starting);
    _problem->setEnabled(!starting);
    _spinner->setVisible(starting);
    _button->setIcon(starting ? QIcon() : AppIcons::icon(QStringLiteral("send"), look::onPrimary(this)));
}

QCoro::Task<void> IntroForm::start() {
    if (_starting) co_return;
    // Trimming first makes a field of blanks count as empty, and the trimmed texts are what is
    // sent and stored.
    const QString name = _name->text().trimmed();
    const QString problem = _problem->toPlainText().trimmed();
    if (name.isEmpty()) {
        setError(QStringLiteral("Indique su nombre."));
        co_return;
    }
    if (problem.isEmpty()) {
        setError(QStringLiteral("Describa brevemente el inconveniente."));
        co_return;
    }
    QPointer<IntroForm> self(this);
    setStarting(true);
    setError({});
    // Copied into the coroutine's own frame, because _deps goes away with the form if that is
    // destroyed during the wait.
    const SupportScreenDeps deps = _deps;
    QString requestId;
    try {
        QCoro::Task<QString> starting = SupportChatService::start(name, problem);
        requestId = co_await std::move(starting);
    } catch (const SupportException& error) {
        // On failure the fields are enabled again with their text intact, so the user can retry.
        if (self) {
            setStarting(false);
            setError(error.message());
        }
        co_return;
    }
    auto store = SafeSharedPreferences::getInstance();
    // Reached after the service has accepted the request, so a failed attempt leaves the earlier
    // name stored. A failure to save is ignored and does not hold up the chat. No member is used
    // from here on, so the conversation is attached even if the form is gone.
    if (store.ok()) (void)store.value()->setString(SupportChatService::kNameKey, name);
    deps.supportChat.get().attach(requestId);
}

#include "moc_intro_form.cpp"
