/*
 * Sets the host window's smallest and largest size, doing nothing once that window is gone, and
 * registers this as a service.
 */
#include "platform/plugin_registry.h"
#include "platform/window_size.h"

#include <QPointer>
#include <QWidget>

namespace {
class HostWindowSize final : public platform::WindowSize {
public:
    explicit HostWindowSize(QWidget* window) : _window(window) {}
    void setMinSize(const QSize& size) override {
        if (_window) _window->setMinimumSize(size);
    }
    void setMaxSize(const QSize& size) override {
        // An empty size lifts the limit in both directions; 800x0 counts as empty too.
        if (_window) _window->setMaximumSize(size.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : size);
    }

private:
    QPointer<QWidget> _window;
};
}  // namespace

PELMARO_PLUGIN_EXPORT void WindowSizePluginRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    auto* registry = registrar->registry;
    registry->provide<platform::WindowSize>(std::make_shared<HostWindowSize>(registry->hostWindow()));
}
