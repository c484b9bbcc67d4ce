/*
 * Gives access to the general settings without changing them, either at once or after waiting for
 * the load.
 */
#include "presentation/providers/settings/general_settings_wait.h"

#include <qcoro/qcorosignal.h>

// Null on an error too, even one that carries an earlier record. The pointer leads into the
// notifier's state, so use it before the next publish.
const GeneralSettingsModel* loadedGeneralSettings(const GeneralSettingsNotifier& notifier) {
    return notifier.state().isData() ? notifier.state().value() : nullptr;
}

QCoro::Task<AsyncValue<GeneralSettingsModel>> generalSettingsLoaded(GeneralSettingsNotifier& notifier) {
    while (notifier.state().isLoading()) co_await qCoro(&notifier, &NotifierBase::changed);
    co_return notifier.state();
}
