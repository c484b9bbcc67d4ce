#include "presentation/providers/notifications/notification_center_notifier.h"

NotificationCenterNotifier::NotificationCenterNotifier(SafeSharedPreferences& preferences) : _preferences(preferences) {
    // Read before the first use, so that a dismissal cannot be overwritten by
    // a load finishing after it.
    const QStringList stored = _load();
    if (!stored.isEmpty()) publish(stored);
}

QStringList NotificationCenterNotifier::_load() {
    const auto store = _preferences.open();
    if (!store) return {};
    QStringList ids = store.value()->getStringList(kStoreKey).value_or(QStringList{});
    ids.removeDuplicates();
    return ids;
}

void NotificationCenterNotifier::dismiss(const QString& id) { dismissAll({id}); }

void NotificationCenterNotifier::dismissAll(const QStringList& ids) {
    QStringList next = state();
    for (const QString& id : ids)
        if (!next.contains(id)) next.append(id);
    if (next == state()) return;
    publish(next);
    _persist();
}

void NotificationCenterNotifier::_persist() {
    // A dismissal that cannot be stored still holds for this run.
    if (const auto store = _preferences.open()) store.value()->setStringList(kStoreKey, state());
}
