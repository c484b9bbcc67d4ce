#pragma once
// What a screen holds of the container: `read` takes an object once,
// `watch` also calls the screen back whenever that notifier publishes.

#include "core/providers/app_context.h"
#include "core/providers/provider_handle.h"
#include "core/state/state_notifier.h"

#include <QPointer>
#include <type_traits>
#include <unordered_set>

class ProviderRef {
public:
    // `onChange` runs on every publication of a watched notifier while
    // `owner` lives.
    ProviderRef(AppContext& context, QObject* owner, std::function<void()> onChange)
        : _context(&context), _owner(owner), _onChange(std::move(onChange)) {}
    // For a screen given handles, not the container: it watches handles only.
    ProviderRef(QObject* owner, std::function<void()> onChange) : _owner(owner), _onChange(std::move(onChange)) {}

    AppContext& context() const { return *_context; }

    template <class T>
    T& read(const Provider<T>& provider) const {
        return _context->read(provider);
    }

    template <class T>
    T& watch(const Provider<T>& provider) {
        static_assert(std::is_base_of_v<NotifierBase, T>, "only notifiers can be watched");
        return watched(_context->read(provider));
    }

    template <class T>
    T& watch(const ProviderHandle<T>& handle) {
        static_assert(std::is_base_of_v<NotifierBase, T>, "only notifiers can be watched");
        return watched(handle.get());
    }

private:
    template <class T>
    T& watched(T& notifier) {
        if (_watched.insert(&notifier).second)
            QObject::connect(&notifier, &NotifierBase::changed, _owner, [callback = _onChange] { callback(); });
        return notifier;
    }

    AppContext* _context = nullptr;
    QObject* _owner;
    std::function<void()> _onChange;
    std::unordered_set<const NotifierBase*> _watched;
};
