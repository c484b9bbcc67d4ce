#pragma once
// The notices dismissed in the notice panel, in the order they were first
// dismissed. Stored under "dismissed_notification_ids", so they stay
// dismissed in later runs; the list only grows.

#include "core/state/state_notifier.h"
#include "infrastructure/services/safe_shared_preferences.h"

#include <QStringList>

class NotificationCenterNotifier final : public StateNotifier<QStringList> {
public:
    inline static const QString kStoreKey = QStringLiteral("dismissed_notification_ids");

    explicit NotificationCenterNotifier(SafeSharedPreferences& preferences);

    void dismiss(const QString& id);
    void dismissAll(const QStringList& ids);

private:
    QStringList _load();
    void _persist();

    SafeSharedPreferences& _preferences;
};
