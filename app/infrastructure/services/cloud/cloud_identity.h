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

    // A token this close to its end is refreshed first.
    static constexpr qint64 kRefreshMarginSeconds = 300;
};
