/*
 * Publishes the general settings as loading, then as a record or an error, with a loader function
 * doing the database read. The constructor queues the first `reload`, and `loaded` lets coroutines
 * wait for its outcome.
 */
#include "presentation/providers/settings/general_settings_provider.h"

#include "infrastructure/database/daos/general_settings_dao.h"
#include "presentation/providers/database/app_database_provider.h"

#include <QTimer>
#include <qcoro/qcorosignal.h>

GeneralSettingsNotifier::GeneralSettingsNotifier(Loader loader)
    : StateNotifier(AsyncValue<GeneralSettingsModel>::loading()), _loader(std::move(loader)) {
    // The zero delay lets the creator connect and see the loading state first. Tied to `this`, the
    // call is dropped if the notifier is destroyed before.
    QTimer::singleShot(0, this, &GeneralSettingsNotifier::reload);
}

void GeneralSettingsNotifier::reload() {
    try {
        publish(AsyncValue<GeneralSettingsModel>::data(_loader()));
    } catch (const std::exception& error) {
        publish(AsyncValue<GeneralSettingsModel>::error(QString::fromUtf8(error.what())));
    }
}

// The state is checked again after each signal, and one already loaded returns without suspending.
// The notifier must outlive the wait.
QCoro::Task<AsyncValue<GeneralSettingsModel>> GeneralSettingsNotifier::loaded() {
    while (state().isLoading()) co_await qCoro(this, &NotifierBase::changed);
    co_return state();
}

const Provider<GeneralSettingsNotifier> generalSettingsProvider{"generalSettingsProvider", [](AppContext& context) {
    // Captured by reference for later reloads, so the database must outlive the notifier.
    AppDatabase& database = context.read(appDatabaseProvider);
    return std::make_shared<GeneralSettingsNotifier>([&database] { return database.generalSettingsDao().getSettings(); });
}};
