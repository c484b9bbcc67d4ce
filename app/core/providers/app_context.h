#pragma once
// The provider container of a run: each shared object (database, DAOs,
// repositories, services, notifiers) is made on its first read and kept until
// the container ends. Tests build their own container and may replace a
// provider's factory before its first read.

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AppContext;

// A provider is a named factory; its address is its identity, so providers
// are defined once, at namespace scope.
template <class T>
struct Provider {
    using Factory = std::function<std::shared_ptr<T>(AppContext&)>;
    const char* name;
    Factory create;
};

class AppContext {
public:
    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
    // Objects go in the reverse order of their creation, so that nothing
    // outlives what it was built from.
    ~AppContext();

    template <class T>
    T& read(const Provider<T>& provider) {
        const void* key = &provider;
        if (auto found = _index.find(key); found != _index.end())
            return *static_cast<T*>(_entries[found->second].get());
        if (!_creating.insert(key).second)
            throw std::logic_error(std::string("Dependencia circular al crear ") + provider.name);
        std::shared_ptr<T> object;
        try {
            auto replaced = _overrides.find(key);
            object = replaced != _overrides.end() ? std::static_pointer_cast<T>(replaced->second(*this))
                                                  : provider.create(*this);
        } catch (...) {
            _creating.erase(key);
            throw;
        }
        _creating.erase(key);
        if (!object) throw std::logic_error(std::string("El proveedor no creó su objeto: ") + provider.name);
        _index.emplace(key, _entries.size());
        _entries.push_back(object);
        return *object;
    }

    // Whether the provider's object has been made already.
    template <class T>
    bool contains(const Provider<T>& provider) const {
        return _index.count(&provider) != 0;
    }

    // Replaces the factory of a provider not read yet (tests, tools).
    template <class T>
    void override(const Provider<T>& provider, typename Provider<T>::Factory factory) {
        if (contains(provider)) throw std::logic_error(std::string("Proveedor ya creado: ") + provider.name);
        _overrides[&provider] = [factory = std::move(factory)](AppContext& context) {
            return std::shared_ptr<void>(factory(context));
        };
    }

    // An object that someone else owns, handed out without taking it over.
    template <class T>
    static std::shared_ptr<T> borrowed(T& object) {
        return std::shared_ptr<T>(&object, [](T*) {});
    }

private:
    std::vector<std::shared_ptr<void>> _entries;
    std::unordered_map<const void*, std::size_t> _index;
    std::unordered_set<const void*> _creating;
    std::unordered_map<const void*, std::function<std::shared_ptr<void>(AppContext&)>> _overrides;
};
