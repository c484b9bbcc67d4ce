/*
 * Keeps the session of the cloud app usable: it signs up an anonymous user when asked, hands out
 * an ID token that still has time left, and stores each new session back in the app. Sign-in and
 * refresh run under a 20 s limit on the app's timers. The sign-in state in the app is shared by
 * the coroutines: signInAnonymously sets its running mark, while ensureUser reads that mark and
 * keeps the back-off.
 */
#include "infrastructure/services/cloud/cloud_identity.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/cloud/cloud_timeout.h"

#include <algorithm>
#include <exception>

using namespace std::chrono_literals;

namespace {

// The expiry is a moment on the local clock: 3600 seconds received at 10:00 give 11:00.
CloudSession sessionFrom(const platform::CloudCredentials& credentials, const Clock& clock) {
    return CloudSession{credentials.uid, credentials.refreshToken, credentials.idToken,
                        clock.now().addSecs(credentials.expiresInSeconds)};
}

}  // namespace

std::optional<QString> CloudIdentity::uid() {
    CloudApp* app = CloudApp::current();
    if (!app || !app->session()) return std::nullopt;
    return app->session()->uid;
}

QCoro::Task<std::optional<QString>> CloudIdentity::idToken() {
    // The shared pointer keeps the app alive across the wait, even if it stops being the current
    // one.
    const std::shared_ptr<CloudApp> app = CloudApp::shared();
    if (!app || !app->session()) co_return std::nullopt;
    const CloudSession session = *app->session();
    // With the margin of 300 s, a token ending at 11:00 is reused until just before 10:55 and
    // refreshed from then on.
    if (!session.idToken.isEmpty() && app->clock().now().addSecs(kRefreshMarginSeconds) < session.expiresAt)
        co_return session.idToken;
    const platform::CloudAbort abort;
    const platform::CloudCredentials fresh =
        co_await withTimeout(app->auth().refresh(session.refreshToken, abort), app->timers(), 20s, abort);
    CloudSession renewed = sessionFrom(fresh, app->clock());
    // A reply without a uid or refresh token keeps the old one, so the session can be refreshed
    // again.
    if (renewed.uid.isEmpty()) renewed.uid = session.uid;
    if (renewed.refreshToken.isEmpty()) renewed.refreshToken = session.refreshToken;
    // The app may have been replaced while we waited.
    if (CloudApp::current() == app.get()) app->setSession(renewed);
    co_return renewed.idToken;
}

QCoro::Task<QString> CloudIdentity::signInAnonymously() {
    const std::shared_ptr<CloudApp> app = CloudApp::requireShared();
    // Marked while it runs, so that no operation signs up a second user meanwhile.
    app->signInState().running = true;
    // The exception is held until the running mark is cleared; otherwise a failed sign-in would
    // block ensureUser for good.
    std::exception_ptr failure;
    platform::CloudCredentials credentials;
    try {
        const platform::CloudAbort abort;
        credentials = co_await withTimeout(app->auth().signUpAnonymously(abort), app->timers(), 20s, abort);
    } catch (...) {
        failure = std::current_exception();
    }
    app->signInState().running = false;
    if (failure) std::rethrow_exception(failure);
    if (CloudApp::current() == app.get()) app->setSession(sessionFrom(credentials, app->clock()));
    co_return credentials.uid;
}

QCoro::Task<std::optional<QString>> CloudIdentity::ensureUser() {
    const std::shared_ptr<CloudApp> app = CloudApp::shared();
    if (!app) co_return std::nullopt;
    if (app->session()) co_return app->session()->uid;
    const CloudApp::SignInState& state = app->signInState();
    if (state.running || (state.notBefore.isValid() && app->clock().now() < state.notBefore)) co_return std::nullopt;
    std::optional<QString> failure;
    try {
        const QString uid = co_await signInAnonymously();
        app->signInState() = {};
        LogSink::log(QStringLiteral("🔑 Nueva sesión anónima creada: ") + uid);
        co_return uid;
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    CloudApp::SignInState& failed = app->signInState();
    // Failures in a row wait 30, 60, 120 and then 240 s; the doubled 480 is cut to 240.
    failed.backoffSeconds =
        failed.backoffSeconds == 0 ? kFirstRetrySeconds : std::min(failed.backoffSeconds * 2, kLongestRetrySeconds);
    failed.notBefore = app->clock().now().addSecs(failed.backoffSeconds);
    LogSink::log(QStringLiteral("❌ Error al crear sesión anónima: ") + *failure);
    co_return std::nullopt;
}
