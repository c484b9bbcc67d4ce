#pragma once
// A panel that shows or hides its content with a cross-fade while its height
// follows. Hidden, the content takes no input and its animations rest; it
// lives on, so nothing it loaded is lost.

#include <QWidget>

class QGraphicsOpacityEffect;
class Tween;

class RevealPanel final : public QWidget {
    Q_OBJECT
public:
    // `durationMs` before the animation speed factor.
    RevealPanel(QWidget* content, int durationMs, bool revealed, QWidget* parent = nullptr);

    QWidget* content() const { return _content; }
    bool revealed() const { return _revealed; }
    // Animated; a reversal mid-way goes back from where it stands.
    void setRevealed(bool revealed);
    // The same without the animation.
    void setRevealedNow(bool revealed);

private:
    void _step(double shown);
    void _settle();
    int _fullHeight() const;

    QWidget* _content;
    bool _revealed;
    Tween* _animation;
    QGraphicsOpacityEffect* _fade = nullptr;
};
