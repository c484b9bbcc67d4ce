#pragma once
// Reading a settings record from the shell: the record when one is loaded,
// and a wait for the first state that is no longer loading (data or error).
//
//   const auto value = co_await recordLoaded(context.read(closingSettingsProvider));

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

template <class Model>
const Model* loadedRecord(const StateNotifier<AsyncValue<Model>>& notifier) {
    return notifier.state().isData() ? notifier.state().value() : nullptr;
}

template <class Model>
QCoro::Task<AsyncValue<Model>> recordLoaded(StateNotifier<AsyncValue<Model>>& notifier) {
    while (notifier.state().isLoading()) co_await qCoro(&notifier, &NotifierBase::changed);
    co_return notifier.state();
}
