#pragma once
// The list of a conversation's rows, anchored at the bottom: the newest row
// sits at the bottom edge and, while the user is at the bottom, new rows
// keep it there. Remote requests are shown by card widgets of their own.

#include "core/clock.h"
#include "presentation/screens/support/chat/chat_message_model.h"

#include <QListView>
#include <QVariantAnimation>
#include <functional>

class ChatMessageDelegate;
class MotionGate;

class ChatMessageList final : public QListView {
    Q_OBJECT
public:
    // Makes the card of a remote request row.
    using CardFactory = std::function<QWidget*(const ChatItem& item, QWidget* parent)>;

    ChatMessageList(const Clock& clock, CardFactory cards, QWidget* parent = nullptr);

    ChatMessageModel& rows() { return _model; }
    void apply(std::vector<ChatItem> items);
    // The card widgets of the remote request rows, in row order.
    QList<QWidget*> cards() const;
    bool atBottom() const;

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addCards(int first, int last);
    void followTyping();

    ChatMessageModel _model;
    ChatMessageDelegate* _delegate;
    CardFactory _cards;
    QVariantAnimation _typing;
    MotionGate* _gate = nullptr;
    bool _stick = true;
    int _topMargin = 0;
};
