#pragma once
// A value with no key, made when a screen first watches it and gone once
// nothing holds it: a screen opened again starts from its defaults.
//
//   std::shared_ptr<DateRangeState> range = watchPanel(context, profitDateRangeProvider);

#include "core/providers/app_context.h"
#include "core/providers/provider_handle.h"
#include "core/state/provider_family.h"

#include <memory>
#include <variant>

template <class V>
using AutoReleased = ProviderFamily<std::monostate, V>;

template <class V>
std::shared_ptr<V> watchPanel(AppContext& context, const Provider<AutoReleased<V>>& provider) {
    return context.read(provider).watch({});
}

template <class V>
std::shared_ptr<V> watchPanel(const ProviderHandle<AutoReleased<V>>& provider) {
    return provider.get().watch({});
}
