#pragma once
// The cloud kit's default app for the run: the options of cloud.json, the
// document store and the identity service the start-up built from them, and
// the anonymous user's session. None is installed while the cloud is off.

#include "core/clock.h"
#include "core/timers.h"
#include "platform/cloud_kit.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class QNetworkAccessManager;

struct CloudSession {
    QString uid;
    QString refreshToken;
    QString idToken;      // empty until the first refresh of a stored session
    QDateTime expiresAt;  // of the ID token
};

class CloudApp {
public:
    // The sign-in a cloud operation starts when nobody is signed in: one at a
    // time, and after a failure none before `notBefore`.
    struct SignInState {
        bool running = false;
        QDateTime notBefore;
        qint64 backoffSeconds = 0;
    };

    struct Parts {
        platform::CloudOptions options;
        std::shared_ptr<platform::CloudDocumentStore> store;
        std::shared_ptr<platform::CloudAuthService> auth;
        Timers* timers = &Timers::system();
        const Clock* clock = &Clock::system();
        QString sessionFile;  // where the user's uid and refresh token are kept (0600)
    };

    explicit CloudApp(Parts parts);
    ~CloudApp();

    // The installed app; throws CloudNotConfiguredException when there is none.
    static CloudApp& require();
    static CloudApp* current();
    // The installed app kept alive for a coroutine that waits; null when none.
    static std::shared_ptr<CloudApp> shared();
    static std::shared_ptr<CloudApp> requireShared();
    static void install(std::shared_ptr<CloudApp> app);
    static void uninstall();

    const platform::CloudOptions& options() const { return _parts.options; }
    platform::CloudDocumentStore& store() { return *_parts.store; }
    platform::CloudAuthService& auth() { return *_parts.auth; }
    Timers& timers() { return *_parts.timers; }
    const Clock& clock() const { return *_parts.clock; }
    QNetworkAccessManager& network();

    const std::optional<CloudSession>& session() const { return _session; }
    void setSession(CloudSession session);

    SignInState& signInState() { return _signIn; }

    // Reads the kept session; a missing or unreadable file means no user.
    void loadSession();

private:
    void saveSession() const;

    Parts _parts;
    std::optional<CloudSession> _session;
    SignInState _signIn;
    std::unique_ptr<QNetworkAccessManager> _network;
};
