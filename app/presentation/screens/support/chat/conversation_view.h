#pragma once
// One conversation: the pinned problem, the waiting banner, the rows, the
// error of the last send and, at the bottom, the input bar while the chat is
// open or the card of its end. A read-only view is a transcript: no banner,
// no typing technician, no bottom part.

#include "infrastructure/services/support/support_chat.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/support/support_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QAbstractButton>
#include <QPointer>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <memory>
#include <optional>

class BusyIndicator;
class ChatMessageList;
class ClosedCard;
class PinnedTopic;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class WaitingBanner;

// The round send button: full size while it can send, 88 % otherwise.
class ChatSendButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChatSendButton(QWidget* parent = nullptr);
    qreal scale() const { return _scale; }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    QVariantAnimation _shrink;
    qreal _scale = 0.88;
};

class ConversationView final : public QWidget {
    Q_OBJECT
public:
    ConversationView(const SupportScreenDeps& deps, QString requestId, bool readOnly, QWidget* parent = nullptr);
    ~ConversationView() override;

    const QString& requestId() const { return _requestId; }
    bool readOnly() const { return _readOnly; }
    ChatMessageList& list() { return *_list; }
    QPlainTextEdit* input() const { return _input; }
    QString errorText() const;
    const QStringList& sending() const { return _sending; }

    QCoro::Task<void> send();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<SupportChat> chat() const;
    void refresh();
    void refreshItems();
    void refreshTop(const std::optional<SupportChat>& chat);
    void refreshBottom(const std::optional<SupportChat>& chat);
    void setError(const QString& text);
    QWidget* inputBar();

    enum class Bottom { none, input, missed, closed };

    SupportScreenDeps _deps;
    QString _requestId;
    bool _readOnly;
    SupportChatController& _controller;
    std::shared_ptr<SupportChatMessagesNotifier> _messages;
    std::shared_ptr<SupportChatDocNotifier> _doc;
    QStringList _sending;
    QVBoxLayout* _column;
    PinnedTopic* _pinned = nullptr;
    WaitingBanner* _banner = nullptr;
    ChatMessageList* _list;
    BusyIndicator* _loading;
    QLabel* _error;
    QWidget* _bottomHolder;
    QVBoxLayout* _bottomColumn;
    QPointer<QWidget> _bottom;
    Bottom _bottomKind = Bottom::none;
    QPlainTextEdit* _input = nullptr;
    ChatSendButton* _sendButton = nullptr;
};
