#pragma once
// Keeps an endless animation to the time its widget can be seen: shown and
// under no dialog layer. A turning arc under a dialog would repaint the page
// and the barrier over it sixty times a second while nothing shows it.

#include <QObject>
#include <QPointer>
#include <functional>

class DialogHost;
class QWidget;

class MotionGate : public QObject {
    Q_OBJECT
public:
    // `follow` is called whenever `seen()` may have changed; it starts or
    // stops the animation.
    MotionGate(QWidget* owner, std::function<void()> follow);

    bool seen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchHost();

    QWidget* _owner;
    std::function<void()> _follow;
    QPointer<DialogHost> _host;
};
