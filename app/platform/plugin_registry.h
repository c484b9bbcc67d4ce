#pragma once
// The meeting point between the host's plugins and the application. Plugins
// provide implementations of the interfaces in this folder; the application
// asks for them by interface. Header-only so that plugins need not link the
// application library (the host loads that one at run time).

#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace platform {

class PluginRegistry {
public:
    // The host window, for plugins that control it.
    explicit PluginRegistry(QWidget* hostWindow = nullptr) : _hostWindow(hostWindow) {}

    QWidget* hostWindow() const { return _hostWindow; }

    // Registrar names in the order the host registered them.
    const std::vector<std::string>& registrationOrder() const { return _order; }
    void noteRegistration(const std::string& registrarName) { _order.push_back(registrarName); }

    // Each interface names itself through a static `kInterfaceName`.
    template <class Interface>
    void provide(std::shared_ptr<Interface> implementation) {
        _services[Interface::kInterfaceName] = std::move(implementation);
    }

    template <class Interface>
    std::shared_ptr<Interface> get() const {
        auto it = _services.find(Interface::kInterfaceName);
        if (it == _services.end()) return nullptr;
        return std::static_pointer_cast<Interface>(it->second);
    }

private:
    QWidget* _hostWindow;
    std::vector<std::string> _order;
    std::map<std::string, std::shared_ptr<void>> _services;
};

// What a plugin's registration entry receives.
struct PluginRegistrar {
    std::string name;
    PluginRegistry* registry;
};

}  // namespace platform

// Entries are exported as <registrar name>RegisterWithRegistrar.
using PluginRegistrationEntry = void (*)(platform::PluginRegistrar*);

#define PELMARO_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
