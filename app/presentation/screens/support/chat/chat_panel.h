#pragma once
// The chat window's card: the header over the current view (intro form,
// conversation, transcript or history) and, when the user is about to end
// the conversation, the confirmation over all of it.

#include "presentation/providers/support/support_chat_ui_state.h"
#include "presentation/screens/support/support_screen_deps.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class AgentAvatar;
class QLabel;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class SupportChatController;

class ChatHeader final : public QWidget {
    Q_OBJECT
public:
    ChatHeader(SupportChatController& controller, std::function<void()> onClose, QWidget* parent = nullptr);
    void follow(const SupportChatUiState& state);
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();
    QToolButton* tool(const QString& icon, const QString& tip, const char* name);

    SupportChatController& _controller;
    QHBoxLayout* _line;
    QPointer<QWidget> _leading;
    QLabel* _subtitle;
    QToolButton* _history;
    QString _leadingKey;
};

class ChatPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ChatPanel(const SupportScreenDeps& deps, QWidget* parent = nullptr);

    ChatHeader& header() const { return *_header; }
    QWidget* body() const { return _body; }
    bool confirming() const { return _confirm; }
    QWidget* confirmation() const { return _confirm; }
    // The header's close button.
    void onClose();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    // Escape minimizes the chat, as its own button does; the conversation stays.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow();
    void rebuildBody(const SupportChatUiState& state);
    void showConfirmation();
    void hideConfirmation();

    SupportScreenDeps _deps;
    SupportChatController& _controller;
    ChatHeader* _header;
    QVBoxLayout* _column;
    QPointer<QWidget> _body;
    QString _bodyKey;
    QPointer<QWidget> _confirm;
    QPointer<QWidget> _fade;
    QVariantAnimation _fading;
    bool _endAnswered = false;
};
