#pragma once
// The support chat window above every page: in one corner of the window,
// bottom right (top right on the sales screen), the panel or, while the
// chat is minimized, a small bubble. All of it follows the chat's
// controller; nothing of it is built before the window is first shown.

#include "presentation/providers/support/support_chat_ui_state.h"
#include "presentation/screens/support/support_screen_deps.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class AgentAvatar;
class ChatPanel;
class QGraphicsOpacityEffect;
class QLabel;
class QToolButton;
class SupportChatController;

// Where the window sits for a window of `screen` size.
struct ChatPlacement {
    QRect panel;
    int right = 0;
    int top = -1;     // set on the sales screen
    int bottom = -1;  // set elsewhere

    static ChatPlacement of(QSize screen, bool onSales);
};

// The pill shown while the chat is minimized.
class MinimizedBubble final : public QWidget {
    Q_OBJECT
public:
    MinimizedBubble(SupportChatController& controller, bool onSales, QWidget* parent = nullptr);
    AgentAvatar& avatar() const { return *_avatar; }
    QLabel* label() const { return _label; }
    QToolButton* closeButton() const { return _close; }
    void follow(const SupportChatUiState& state);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SupportChatController& _controller;
    bool _onSales;
    AgentAvatar* _avatar;
    QLabel* _label = nullptr;
    QToolButton* _close;
    qint64 _unread = -1;
    bool _online = false;
};

// Keeps the panel, opening and closing it with its animation.
class ChatPanelHost final : public QWidget {
    Q_OBJECT
public:
    ChatPanelHost(const SupportScreenDeps& deps, bool open, QWidget* parent = nullptr);
    ChatPanel& panel() const { return *_panel; }
    void setOpen(bool open);
    bool isOpen() const { return _open; }
    // The panel's place at rest; the animation shifts it from there.
    void place(const QRect& rest, bool onSales);
    qreal progress() const { return _t; }

private:
    void apply(qreal t);

    ChatPanel* _panel;
    QVariantAnimation _anim;
    QGraphicsOpacityEffect* _opacity;
    QRect _rest;
    bool _onSales = false;
    bool _open = false;
    qreal _t = 0;
};

class SupportChatLayer final : public QObject {
    Q_OBJECT
public:
    // `currentPath` reads the router's path; empty when it cannot tell.
    SupportChatLayer(const SupportScreenDeps& deps, std::function<QString()> currentPath, QWidget* overlay);

    ChatPanelHost* panelHost() const { return _host; }
    MinimizedBubble* bubble() const { return _bubble; }
    bool onSales() const { return _onSales; }

public slots:
    // The router moved: the corner follows after the current frame.
    void routeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool readOnSales() const;
    void follow();
    void place();
    void showBubble(bool shown);

    SupportScreenDeps _deps;
    SupportChatController& _controller;
    std::function<QString()> _currentPath;
    QWidget* _overlay;
    QPointer<ChatPanelHost> _host;
    QPointer<MinimizedBubble> _bubble;
    QGraphicsOpacityEffect* _bubbleOpacity = nullptr;
    QVariantAnimation _bubbleFade;
    bool _onSales = false;
    bool _shownOnce = false;
    bool _bubbleWanted = false;
};
