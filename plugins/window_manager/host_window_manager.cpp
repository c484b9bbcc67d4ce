#include "host_window_manager.h"

#include "desktop_window_manager.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
QScreen* screenOf(const QWidget* window) {
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}
}  // namespace

HostWindowManager::HostWindowManager(QWidget* window) : _window(window) {
    if (_window) _window->installEventFilter(this);
}

void HostWindowManager::setTitle(const QString& title) {
    if (_window) _window->setWindowTitle(title);
}

void HostWindowManager::setTitleBarStyle(platform::TitleBarStyle style) {
    if (!_window) return;
    Qt::WindowFlags flags = _window->windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, style == platform::TitleBarStyle::hidden);
    setFlags(flags);
}

void HostWindowManager::setSize(const QSize& size) {
    if (!_window) return;
    _filledWorkArea = false;
    if (_resizable)
        _window->resize(size);
    else
        _window->setFixedSize(size);
}

void HostWindowManager::setMinimumSize(const QSize& size) {
    if (!_window) return;
    if (_resizable)
        _window->setMinimumSize(size);
    else
        _minimumWhileFixed = size;
}

void HostWindowManager::setResizable(bool resizable) {
    if (!_window || resizable == _resizable) return;
    _resizable = resizable;
    if (!resizable) {
        _minimumWhileFixed = _window->minimumSize();
        _maximumWhileFixed = _window->maximumSize();
        _window->setFixedSize(_window->size());
    } else {
        _window->setMinimumSize(_minimumWhileFixed);
        _window->setMaximumSize(_maximumWhileFixed);
    }
}

void HostWindowManager::setBackgroundColor(const QColor& color) {
    if (!_window) return;
    _background = color;
    _window->setAttribute(Qt::WA_TranslucentBackground, color.alpha() < 255);
    _window->update();
}

void HostWindowManager::setSkipTaskbar(bool skip) {
    if (!_window) return;
    // Linux taskbars leave tool windows out.
    setFlags((_window->windowFlags() & ~Qt::WindowType_Mask) | (skip ? Qt::Tool : Qt::Window));
}

void HostWindowManager::center() {
    if (!_window) return;
    QScreen* screen = screenOf(_window);
    if (!screen) return;
    QRect frame = _window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    _window->move(frame.topLeft());
}

void HostWindowManager::show() {
    if (_window) _window->show();
}

void HostWindowManager::focus() {
    if (!_window) return;
    _window->raise();
    _window->activateWindow();
}

void HostWindowManager::maximize() {
    if (!_window) return;
    if (!isMaximized()) _normalGeometry = _window->geometry();
    _window->showMaximized();
    // A bare X server ignores the request (and may even report the state back
    // as normal): the frame, if any, fills the work area.
    if (QScreen* screen = screenOf(_window); screen && !desktopManagesWindows()) {
        const QRect inner = _window->geometry(), outer = _window->frameGeometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        _window->setGeometry(screen->availableGeometry().marginsRemoved(frame));
        _filledWorkArea = true;
    }
}

void HostWindowManager::unmaximize() {
    if (!isMaximized()) return;
    setState(Qt::WindowMaximized, false);
    if (_filledWorkArea && _normalGeometry.isValid()) _window->setGeometry(_normalGeometry);
    _filledWorkArea = false;
}

bool HostWindowManager::isMaximized() { return _window && (_window->isMaximized() || _filledWorkArea); }

void HostWindowManager::setFullScreen(bool fullScreen) { setState(Qt::WindowFullScreen, fullScreen); }

bool HostWindowManager::isFullScreen() { return _window && _window->isFullScreen(); }

void HostWindowManager::restore() { setState(Qt::WindowMinimized, false); }

bool HostWindowManager::isMinimized() { return _window && _window->isMinimized(); }

void HostWindowManager::close() {
    if (_window) _window->close();
}

bool HostWindowManager::eventFilter(QObject* watched, QEvent* event) {
    // The window's own background, under whatever the content paints; the
    // palette is left alone because the content inherits it.
    if (watched == _window && event->type() == QEvent::Paint && _background) {
        QPainter painter(_window);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(_window->rect(), *_background);
    }
    return false;
}

void HostWindowManager::setFlags(Qt::WindowFlags flags) {
    if (flags == _window->windowFlags()) return;
    const bool shown = _window->isVisible();
    const bool active = _window->isActiveWindow();
    _window->setWindowFlags(flags);  // this hides the window and ends its activation
    if (!shown) return;
    _window->show();
    // The system still counts the same native window as focused, so no new
    // activation arrives: without this the keys keep coming while Qt knows
    // no active window and so no focus widget.
    if (active && QGuiApplication::focusWindow() == _window->windowHandle()) QApplication::setActiveWindow(_window);
}

void HostWindowManager::setState(Qt::WindowState state, bool on) {
    if (!_window) return;
    Qt::WindowStates states = _window->windowState();
    if (states.testFlag(state) == on) return;
    states.setFlag(state, on);
    _window->setWindowState(states);  // a hidden window keeps it for its next show
}
