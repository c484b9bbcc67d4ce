#include "platform/plugin_registry.h"
#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {
class HostWindowManager final : public platform::WindowManager {
public:
    explicit HostWindowManager(QWidget* window) : _window(window) {}

    void setTitle(const QString& title) override { if (_window) _window->setWindowTitle(title); }
    void setSize(const QSize& size) override { if (_window) _window->resize(size); }
    void setMinimumSize(const QSize& size) override { if (_window) _window->setMinimumSize(size); }
    void center() override {
        if (!_window) return;
        QScreen* screen = _window->screen() ? _window->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        QRect frame = _window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        _window->move(frame.topLeft());
    }
    void show() override { if (_window) _window->show(); }
    void focus() override {
        if (!_window) return;
        _window->raise();
        _window->activateWindow();
    }
    void maximize() override { if (_window) _window->showMaximized(); }
    bool isMaximized() override { return _window && _window->isMaximized(); }
    void close() override { if (_window) _window->close(); }

private:
    QPointer<QWidget> _window;
};
}  // namespace

PELMARO_PLUGIN_EXPORT void WindowManagerPluginRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    auto* registry = registrar->registry;
    registry->provide<platform::WindowManager>(std::make_shared<HostWindowManager>(registry->hostWindow()));
}
