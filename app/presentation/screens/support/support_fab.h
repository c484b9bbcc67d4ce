#pragma once
// The round support button of the home screen and the login dialog. It opens
// the support chat, gets out of the way while the chat is open or minimised,
// and bobs when it appears (twice unless its page says otherwise) and once
// when the pointer comes over it.

#include "presentation/providers/support/support_chat_ui_state.h"
#include "presentation/screens/support/support_screen_deps.h"

#include <QAbstractButton>
#include <QVariantAnimation>

class SupportFab : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDiameter = 66;  // a 32 icon with 17 around it
    static constexpr int kBobMs = 900;

    explicit SupportFab(const SupportScreenDeps& deps, QWidget* parent = nullptr, int greetingBobs = 2);

    // The circle `right` from the parent's right edge and `bottom` from its
    // bottom edge.
    void placeAt(int right, int bottom);
    // How far up from the parent's bottom edge the button reaches when its
    // circle is placed `bottom` from that edge.
    static int reachFrom(int bottom);

    // Ignored while a bob runs.
    void bob(int times = 1);
    bool isBobbing() const { return _float.state() == QAbstractAnimation::Running; }
    bool acceptsInput() const { return _accepting; }
    qreal opacity() const { return _opacity; }
    qreal scale() const { return _scale; }
    // The circle inside the widget, which leaves room for the shadow.
    QRect circle() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void followChat(ChatWindowMode mode);
    void onPresence(qreal elapsedMs);
    void onBobEnded();

    QVariantAnimation _float;
    QVariantAnimation _presence;
    int _bobsLeft = 0;
    bool _accepting = true;
    bool _showing = true;
    qreal _opacity = 1.0;
    qreal _scale = 1.0;
    qreal _fromOpacity = 1.0;
    qreal _fromScale = 1.0;
};
