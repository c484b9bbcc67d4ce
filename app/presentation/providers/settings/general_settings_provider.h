#pragma once
// The general settings as the shell reads them: loading, the record, or the
// error of the load.

#include "core/providers/app_context.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/general_settings_model.h"

#include <functional>
#include <qcoro/qcorotask.h>

class GeneralSettingsNotifier : public StateNotifier<AsyncValue<GeneralSettingsModel>> {
    Q_OBJECT
public:
    using Loader = std::function<GeneralSettingsModel()>;
    // Starts loading on the next turn of the event loop.
    explicit GeneralSettingsNotifier(Loader loader);

    void reload();
    const GeneralSettingsModel* current() const { return state().isData() ? state().value() : nullptr; }
    // The first state that is no longer loading.
    QCoro::Task<AsyncValue<GeneralSettingsModel>> loaded();

private:
    Loader _loader;
};

extern const Provider<GeneralSettingsNotifier> generalSettingsProvider;
