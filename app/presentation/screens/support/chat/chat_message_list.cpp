/*
 * Ties model, delegate and scroll bar together so that a conversation hangs from its bottom edge.
 * apply passes rows to the model, whose signals do the follow-up work: inserted requests get
 * cards, and changed rows lose their cached height. When the content grows, the scroll range
 * changes and the view moves to the end if it was there before. The typing animation is looked at
 * again after each apply and whenever the gate calls back.
 */
#include "presentation/screens/support/chat/chat_message_list.h"

#include "presentation/overlays/motion_gate.h"
#include "presentation/screens/support/chat/chat_message_delegate.h"
#include "presentation/screens/support/chat/chat_motion.h"

#include <QScrollBar>

ChatMessageList::ChatMessageList(const Clock& clock, CardFactory cards, QWidget* parent)
    : QListView(parent), _cards(std::move(cards)) {
    setObjectName(QStringLiteral("chatMessageList"));
    setModel(&_model);
    // The delegate measures the viewport, not the list, so a visible scroll bar is already left
    // out of row widths.
    _delegate = new ChatMessageDelegate(clock, viewport());
    _delegate->setWidgetHeight([this](int row, int width) {
        QWidget* card = indexWidget(_model.index(row));
        // A row can be measured before its card is set; 120 stands in until then.
        if (!card) return 120;
        const int inner = std::min(width - 2 * ChatMessageDelegate::kSide, 320);
        // Negative when the card's height does not depend on its width; its size hint is used
        // instead.
        const int height = card->heightForWidth(inner);
        return height > 0 ? height : card->sizeHint().height();
    });
    setItemDelegate(_delegate);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setSpacing(0);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));

    connect(&_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { addCards(first, last); });
    connect(&_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        for (int row = from.row(); row <= to.row(); ++row) _delegate->forget(_model.item(row).key);
    });
    QScrollBar* bar = verticalScrollBar();
    // Within 4 px counts as the bottom: with a maximum of 500, 496 still sticks.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { _stick = value >= bar->maximum() - 4; });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (_stick) bar->setValue(max);
    });

    _typing.setStartValue(0.0);
    _typing.setEndValue(1.0);
    _typing.setLoopCount(-1);
    connect(&_typing, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _delegate->setTypingPhase(value.toReal());
        const int last = _model.rowCount() - 1;
        // Repaints just the typing row on each tick.
        if (last >= 0 && _model.item(last).kind == ChatItem::Kind::typing)
            viewport()->update(visualRect(_model.index(last)));
    });
    _gate = new MotionGate(this, [this] { followTyping(); });
}

void ChatMessageList::apply(std::vector<ChatItem> items) {
    _model.apply(std::move(items));
    followTyping();
}

void ChatMessageList::followTyping() {
    const int last = _model.rowCount() - 1;
    const bool typing = last >= 0 && _model.item(last).kind == ChatItem::Kind::typing;
    const bool seen = typing && _gate && _gate->seen();
    // A running animation is left alone, so repeated calls do not make the dots jump back. At
    // speed 0 the duration would be zero, so it is not started.
    if (seen && _typing.state() != QAbstractAnimation::Running && chat_motion::speed() > 0) {
        _typing.setDuration(chat_motion::duration(1100));
        _typing.start();
    } else if (!seen) {
        _typing.stop();
    }
}

// Runs for inserted rows only; a content change in an existing row does not build a new card.
void ChatMessageList::addCards(int first, int last) {
    if (!_cards) return;
    for (int row = first; row <= last; ++row) {
        const ChatItem& item = _model.item(row);
        if (item.kind != ChatItem::Kind::remoteRequest) continue;
        QWidget* card = _cards(item, viewport());
        if (card) setIndexWidget(_model.index(row), card);
    }
}

QList<QWidget*> ChatMessageList::cards() const {
    QList<QWidget*> found;
    for (int row = 0; row < _model.rowCount(); ++row)
        if (QWidget* card = indexWidget(_model.index(row))) found << card;
    return found;
}

bool ChatMessageList::atBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum() - 4; }

void ChatMessageList::resizeEvent(QResizeEvent* event) {
    // Done before the base class, which may lay rows out again and ask for heights.
    _delegate->forgetAll();
    QListView::resizeEvent(event);
}

// Short conversations sit at the bottom edge: the room above them is margin.
void ChatMessageList::updateGeometries() {
    QListView::updateGeometries();
    const int content = contentsSize().height();
    // Viewport height plus the present margin is the full height, so the result does not feed on
    // itself: 600 px with 200 px of content gives 400, and the next pass computes 200 + 400 - 200
    // = 400 and stops.
    const int room = std::max(0, viewport()->height() + _topMargin - content);
    if (room != _topMargin) {
        // Stored before the margins are set, because setting them resizes the viewport and can
        // bring control back here.
        _topMargin = room;
        setViewportMargins(0, room, 0, 0);
    }
    if (_stick) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

#include "moc_chat_message_list.cpp"
