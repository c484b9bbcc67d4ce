#pragma once
// One provider of the container, read on first use: a screen given handles
// reaches those objects and no others, and each is still made at the moment
// the screen first reads it.
//
//   ProviderHandle<Clock> clock{context, clockProvider};
//   const QDateTime now = clock->now();

#include "core/providers/app_context.h"

template <class T>
class ProviderHandle {
public:
    ProviderHandle(AppContext& context, const Provider<T>& provider) : _context(&context), _provider(&provider) {}

    T& get() const { return _context->read(*_provider); }
    T* operator->() const { return &get(); }
    // Whether something has read it already.
    bool made() const { return _context->contains(*_provider); }

private:
    AppContext* _context;
    const Provider<T>* _provider;
};
