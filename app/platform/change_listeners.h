#pragma once
// Listeners of a platform service's change notice. Header-only, like the
// interfaces: the host's implementations and the application share it.
//
//   Subscription kept = appearance->subscribe([this] { follow(); });
//   // dropping `kept` stops the calls, even if the service goes first

#include <functional>
#include <map>
#include <memory>

namespace platform {

// Holds a listener registered; dropping the last copy removes it.
using Subscription = std::shared_ptr<void>;

class ChangeListeners {
public:
    Subscription add(std::function<void()> listener) {
        const int id = _nextId++;
        _listeners->emplace(id, std::move(listener));
        std::weak_ptr<Map> listeners = _listeners;
        return Subscription(nullptr, [listeners, id](void*) {
            if (auto alive = listeners.lock()) alive->erase(id);
        });
    }

    // Calls every listener; one removed by an earlier one is not called.
    void notify() const {
        const Map current = *_listeners;
        for (const auto& [id, listener] : current)
            if (_listeners->count(id)) listener();
    }

private:
    using Map = std::map<int, std::function<void()>>;
    std::shared_ptr<Map> _listeners = std::make_shared<Map>();
    int _nextId = 0;
};

}  // namespace platform
