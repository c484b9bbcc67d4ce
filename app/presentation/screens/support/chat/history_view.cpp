/*
 * Lists the user's past and current support chats and opens the one clicked. The constructor puts
 * up a spinner and starts load(), which replaces it once with either a centred message or the
 * scrolling list. _content holds whichever of the three is on display, and each replacement
 * deletes the old one first. A click travels from a row's callback to choose(), which hands the
 * chat's id to the shared controller.
 */
#include "presentation/screens/support/chat/history_view.h"

#include "core/providers/app_context.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/support/chat/chat_look.h"
#include "presentation/screens/support/chat/support_chat_texts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace texts = support_chat_texts;

namespace {

// A row that reports its click.
class HistoryRow final : public QFrame {
public:
    explicit HistoryRow(std::function<void()> chosen, QWidget* parent) : QFrame(parent), _chosen(std::move(chosen)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on release, and only inside the row, so a press can be called off by dragging away
    // before letting go.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && _chosen) _chosen();
    }

private:
    std::function<void()> _chosen;
};

}  // namespace

HistoryView::HistoryView(const SupportScreenDeps& deps, QWidget* parent) : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("chatHistory"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _content = new BusyIndicator(28, this);
    _column->addWidget(_content, 1, Qt::AlignCenter);
    // Runs inside the constructor up to its first suspension, so the layout and the spinner have
    // to exist by now. The dropped task finishes by itself.
    load();
}

// Results stay in locals until self is checked, because the view may be closed while the chats are
// being read. The catch just sets a flag, so success and failure pass through that same check.
// _loaded means the attempt is over, not that it succeeded.
QCoro::Task<void> HistoryView::load() {
    QPointer<HistoryView> self(this);
    std::vector<SupportChat> chats;
    bool failed = false;
    try {
        QCoro::Task<std::vector<SupportChat>> reading = SupportChatService::myChats();
        chats = co_await std::move(reading);
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self) co_return;
    _loaded = true;
    // A failure and an empty history get different texts, so the user isn't told there are no
    // chats when they could not be read.
    if (failed) {
        showEmpty(QStringLiteral("No se pudo cargar el historial."));
    } else if (chats.empty()) {
        showEmpty(QStringLiteral("Aún no tiene conversaciones."));
    } else {
        _chats = std::move(chats);
        showList();
    }
}

void HistoryView::showEmpty(const QString& text) {
    _emptyText = text;
    // Deleting a widget also takes it out of its layout, so the new content can simply be added.
    delete _content;
    _content = new QWidget(this);
    auto* column = new QVBoxLayout(_content);
    column->setSpacing(10);
    // This stretch and the one at the end share the spare height and keep the icon and text in the
    // middle.
    column->addStretch();
    column->addWidget(chat_look::iconLabel(QStringLiteral("forum"), look::muted(this), 44, _content), 0,
                      Qt::AlignHCenter);
    QLabel* label = chat_look::plainLabel(text, _content, 14, 400, AppTone::muted);
    label->setObjectName(QStringLiteral("chatHistoryEmpty"));
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    column->addStretch();
    _column->addWidget(_content, 1);
}

void HistoryView::showList() {
    delete _content;
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body is a grandchild of the scroll area, below its viewport. The selector reaches that
    // level and no deeper, so rows keep their own backgrounds.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    for (size_t i = 0; i < _chats.size(); ++i) {
        // Lines go between rows, not above the first: three chats get two dividers.
        if (i > 0) {
            auto* divider = new QFrame(body);
            divider->setFixedHeight(1);
            // The 68 px are the row's left margin of 16, the circle of 40 and the spacing of 12,
            // so the line begins under the title.
            divider->setStyleSheet(
                QStringLiteral("background: %1; margin-left: 68px;").arg(look::border(body).name(QColor::HexArgb)));
            column->addWidget(divider);
        }
        column->addWidget(row(_chats[i], body));
    }
    // The body is stretched to the viewport, so a short list needs this to keep its rows at the
    // top instead of spreading them out.
    column->addStretch();
    scroll->setWidget(body);
    _content = scroll;
    _column->addWidget(_content, 1);
}

QWidget* HistoryView::row(const SupportChat& chat, QWidget* parent) {
    // The lambda holds its own copy of the chat, so the click doesn't depend on the reference
    // passed in.
    auto* row = new HistoryRow([this, chat] { choose(chat); }, parent);
    row->setObjectName(QStringLiteral("chatHistoryRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 10, 14, 10);
    line->setSpacing(12);
    auto* circle = new QLabel(row);
    circle->setTextFormat(Qt::PlainText);
    circle->setFixedSize(40, 40);
    circle->setAlignment(Qt::AlignCenter);
    // A radius of 20 is half the 40 px side, which turns the square label into a circle.
    circle->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;")
                              .arg(look::withOpacity(look::primary(row), 0.12).name(QColor::HexArgb)));
    circle->setPixmap(AppIcons::pixmap(QStringLiteral("chat"), look::primary(row), 20, row->devicePixelRatioF()));
    line->addWidget(circle);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    QLabel* title = chat_look::plainLabel({}, row, 14, 600);
    title->setObjectName(QStringLiteral("chatHistoryTitle"));
    title->setWordWrap(false);
    // The label is created empty because its font is needed to measure the text. The width is
    // fixed at 200 px, since the row has no layout size yet; line breaks are collapsed to fit one
    // line, and the tooltip keeps the full problem.
    title->setText(title->fontMetrics().elidedText(chat.problem.simplified(), Qt::ElideRight, 200));
    title->setToolTip(chat.problem);
    column->addWidget(title);
    QLabel* subtitle = chat_look::plainLabel(texts::historySubtitle(chat), row, 12, 400, AppTone::muted);
    subtitle->setObjectName(QStringLiteral("chatHistorySubtitle"));
    column->addWidget(subtitle);
    line->addLayout(column, 1);
    const texts::Badge badge = texts::statusBadge(chat.status);
    const QColor color = chat_look::tone(badge.tone, row);
    QLabel* status = chat_look::plainLabel(badge.text, row, 11, 700, color);
    status->setObjectName(QStringLiteral("chatHistoryBadge"));
    status->setWordWrap(false);
    // Appends to the label's existing style sheet; setting a new one alone would drop what
    // plainLabel() put there. The background is a 12 % tint of the text's own colour.
    status->setStyleSheet(status->styleSheet() +
                          QStringLiteral(" background: %1; border-radius: 9px; padding: 2px 8px;")
                              .arg(look::withOpacity(color, 0.12).name(QColor::HexArgb)));
    line->addWidget(status);
    return row;
}

// An open chat is attached as the live conversation, and any other is shown as a transcript. The
// state is the one read when the history loaded, not checked again at the click.
void HistoryView::choose(const SupportChat& chat) {
    SupportChatController& controller = _deps.supportChat.get();
    if (chat.isOpen())
        controller.attach(chat.id);
    else
        controller.showTranscript(chat.id);
}

#include "moc_history_view.cpp"
