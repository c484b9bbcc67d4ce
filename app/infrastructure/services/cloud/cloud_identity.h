#pragma once
// Who this installation is towards the cloud: one anonymous user, signed up
// once and kept across runs; its ID token is refreshed before it expires.

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class CloudIdentity {
public:
    // The current user's uid; none while nobody is signed in or the cloud is off.
    static std::optional<QString> uid();
    // The current user's ID token, refreshed when it is about to expire; none
    // without a user. Failures of the identity service reach the caller.
    static QCoro::Task<std::optional<QString>> idToken();
    // Signs up a new anonymous user and keeps it; returns its uid.
    static QCoro::Task<QString> signInAnonymously();
    // The current user's uid, signing in first when there is none (a till
    // started offline). None when the cloud is off, a sign-in is under way, the
    // last one failed less than its back-off ago, or this one fails. Never throws.
    static QCoro::Task<std::optional<QString>> ensureUser();

    // A token this close to its end is refreshed first.
    static constexpr qint64 kRefreshMarginSeconds = 300;
    // Back-off after failed sign-ins, doubling; the longest stays below the
    // catch-up's interval (SyncManager::kTickInterval), so every catch-up run
    // tries once.
    static constexpr qint64 kFirstRetrySeconds = 30;
    static constexpr qint64 kLongestRetrySeconds = 240;
};
