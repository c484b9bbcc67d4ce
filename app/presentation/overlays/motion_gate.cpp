/*
 * Watches its owner's show and hide events and the layer changes of the dialog host above it, and
 * calls the callback on each so that it can ask seen() again.
 */
#include "presentation/overlays/motion_gate.h"

#include "presentation/overlays/dialog_host.h"

#include <QEvent>
#include <QWidget>

MotionGate::MotionGate(QWidget* owner, std::function<void()> follow)
    : QObject(owner), _owner(owner), _follow(std::move(follow)) {
    owner->installEventFilter(this);
}

bool MotionGate::seen() const { return _owner->isVisible() && !DialogHost::covers(_owner); }

// The host is found again on every show: the owner may have moved to another window.
void MotionGate::watchHost() {
    DialogHost* host = DialogHost::of(_owner);
    if (host == _host) return;
    // Without this, layer changes in the window the owner has left would go on calling _follow.
    if (_host) disconnect(_host, nullptr, this, nullptr);
    _host = host;
    if (_host) connect(_host, &DialogHost::layersChanged, this, [this] { _follow(); });
}

bool MotionGate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _owner && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        if (event->type() == QEvent::Show) watchHost();
        _follow();
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_motion_gate.cpp"
