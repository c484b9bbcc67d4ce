#pragma once
// Draws the rows of a conversation: day dividers, bubbles, system notes, the
// user's pending texts and the typing technician. Every text is drawn as
// plain text. Row heights are remembered per row until its content changes
// or the width does.

#include "core/clock.h"
#include "presentation/screens/support/chat/chat_items.h"

#include <QHash>
#include <QStyledItemDelegate>
#include <functional>

class ChatMessageDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kBubbleMaxWidth = 270;
    static constexpr int kNoteMaxWidth = 300;
    static constexpr int kSide = 12;

    ChatMessageDelegate(const Clock& clock, QWidget* view);

    // The height of a row shown by a widget of its own (remote requests).
    void setWidgetHeight(std::function<int(int row, int width)> height) { _widgetHeight = std::move(height); }
    // Where the typing dots are in their cycle (0..1).
    void setTypingPhase(qreal phase) { _phase = phase; }

    void forget(const QString& key) { _heights.remove(key); }
    void forgetAll() { _heights.clear(); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Remote request cards sit centred in their rows.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    static QRect cardRect(const QRect& row);

private:
    int rowHeight(const ChatItem& item, int row, int width) const;
    void paintBubble(QPainter& p, const QRect& rect, const ChatItem& item) const;
    void paintDivider(QPainter& p, const QRect& rect, const ChatItem& item) const;
    void paintNote(QPainter& p, const QRect& rect, const ChatItem& item) const;
    void paintTyping(QPainter& p, const QRect& rect, const ChatItem& item) const;

    const Clock& _clock;
    QWidget* _view;
    std::function<int(int, int)> _widgetHeight;
    qreal _phase = 0;
    mutable QHash<QString, int> _heights;
    mutable int _heightsWidth = -1;
};

// The height of each of three bouncing dots at `phase`, and their opacity
// between `low` and 1.
struct DotPose {
    qreal rise = 0;
    qreal opacity = 1;
};
DotPose dotPose(qreal phase, int dot, qreal low);
