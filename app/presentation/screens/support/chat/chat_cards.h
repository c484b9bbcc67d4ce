/*
 * Declares three independent widgets that are given a copy of the support dependencies and draw
 * themselves from the message, chat or request id passed in. Two of them accept later snapshots
 * through setChat(), and their user actions run as coroutines that can outlast the widget.
 */
#pragma once
// The cards inside a conversation: a technician's request for a remote
// connection, the contact form of a missed chat and the end of a chat with
// its rating.

#include "infrastructure/services/support/support_chat.h"
#include "presentation/screens/support/support_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class RemoteRequestCard final : public QWidget {
    Q_OBJECT
public:
    RemoteRequestCard(const SupportScreenDeps& deps, SupportChatMessage message, std::optional<SupportChat> chat,
                      bool readOnly, QWidget* parent = nullptr);

    void setChat(const std::optional<SupportChat>& chat);
    void setMessage(const SupportChatMessage& message);
    bool live() const;
    QString errorText() const;

private:
    void rebuildActions();
    QCoro::Task<void> answer(bool accept);
    QCoro::Task<void> launchRemote();

    SupportScreenDeps _deps;
    SupportChatMessage _message;
    // Empty when no chat is known; the card then shows its text with a closing status and no
    // buttons.
    std::optional<SupportChat> _chat;
    bool _readOnly;
    // True from the user's answer until the service, and after an acceptance the remote dialog, is
    // done.
    bool _busy = false;
    QLabel* _text;
    QLabel* _error;
    // Replaced as a whole by each rebuildActions(); do not keep pointers to its buttons.
    QWidget* _actions = nullptr;
    QVBoxLayout* _column;
};

class MissedCard final : public QWidget {
    Q_OBJECT
public:
    MissedCard(const SupportScreenDeps& deps, QString requestId, QWidget* parent = nullptr);

private:
    QCoro::Task<void> submit();
    void setBusy(bool busy);

    SupportScreenDeps _deps;
    QString _requestId;
    QLineEdit* _contact;
    QLabel* _error;
    QPushButton* _send;
    bool _busy = false;
};

class ClosedCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kStarColor = 0xFFF59E0B;

    ClosedCard(const SupportScreenDeps& deps, SupportChat chat, QWidget* parent = nullptr);
    void setChat(const SupportChat& chat);

private:
    void rebuild();
    QCoro::Task<void> rate(int stars);

    SupportScreenDeps _deps;
    SupportChat _chat;
    // The last star pressed, from 1 to 5, or 0 before the first press.
    int _chosen = 0;
    bool _busy = false;
    bool _rated = false;
    QVBoxLayout* _column;
};
