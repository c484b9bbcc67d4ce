/*
 * Holds the one installed cloud app and keeps its anonymous session in a small JSON file. Code
 * that finishes at once can use the plain pointer or reference, while a coroutine that waits takes
 * the shared pointer. setSession changes the session and saves it when needed; loadSession
 * restores it. Only uid and refresh token go through the file, so a restored session has no ID
 * token yet.
 */
#include "infrastructure/services/cloud/cloud_app.h"

#include "core/files/saved_file.h"
#include "core/log_sink.h"
#include "infrastructure/services/cloud/cloud_errors.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <nlohmann/json.hpp>

namespace {

// Created on first use, so it does not depend on the order in which other static objects are
// initialised.
std::shared_ptr<CloudApp>& installed() {
    static std::shared_ptr<CloudApp> app;
    return app;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

CloudApp::CloudApp(Parts parts) : _parts(std::move(parts)) {}

CloudApp::~CloudApp() = default;

// The reference does not keep the app alive; do not hold it across a wait, where uninstall may
// drop the last owner.
CloudApp& CloudApp::require() {
    CloudApp* app = current();
    if (!app) throw CloudNotConfiguredException();
    return *app;
}

CloudApp* CloudApp::current() { return installed().get(); }

std::shared_ptr<CloudApp> CloudApp::shared() { return installed(); }

std::shared_ptr<CloudApp> CloudApp::requireShared() {
    if (!installed()) throw CloudNotConfiguredException();
    return installed();
}

void CloudApp::install(std::shared_ptr<CloudApp> app) { installed() = std::move(app); }

void CloudApp::uninstall() { installed().reset(); }

// Created on first use and then kept. As a QObject it belongs to the thread that makes that first
// call.
QNetworkAccessManager& CloudApp::network() {
    if (!_network) _network = std::make_unique<QNetworkAccessManager>();
    return *_network;
}

void CloudApp::setSession(CloudSession session) {
    // Compared before the move overwrites the old session. A refresh that brings only a new ID
    // token and expiry changes memory alone and writes no file.
    const bool changed = !_session || _session->uid != session.uid || _session->refreshToken != session.refreshToken;
    _session = std::move(session);
    if (changed) saveSession();
}

void CloudApp::loadSession() {
    // Cleared first, so each early return below means that nobody is signed in.
    _session.reset();
    if (_parts.sessionFile.isEmpty()) return;
    QFile file(_parts.sessionFile);
    if (!file.open(QIODevice::ReadOnly)) return;
    // At most 65,536 bytes are read; JSON cut off there does not parse and counts as no session.
    const QByteArray bytes = file.read(64 * 1024);
    const auto json = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object()) return;
    const auto uid = json.find("uid");
    const auto refresh = json.find("refreshToken");
    if (uid == json.end() || refresh == json.end() || !uid->is_string() || !refresh->is_string()) return;
    CloudSession session;
    session.uid = QString::fromStdString(uid->get<std::string>());
    session.refreshToken = QString::fromStdString(refresh->get<std::string>());
    // One without the other is not accepted as a session.
    if (session.uid.isEmpty() || session.refreshToken.isEmpty()) return;
    _session = std::move(session);
}

// A failed save is logged, not thrown: the session stays usable in memory for this run.
void CloudApp::saveSession() const {
    if (_parts.sessionFile.isEmpty() || !_session) return;
    const nlohmann::ordered_json json{{"uid", _session->uid.toStdString()},
                                      {"refreshToken", _session->refreshToken.toStdString()}};
    // Owner-only before a byte of the token is written; the rename keeps the mode.
    SavedFile::Writer file(_parts.sessionFile, SavedFile::Access::ownerOnly);
    if (!file.open(QIODevice::WriteOnly)) {
        LogSink::log(QStringLiteral("⚠️ No se pudo guardar la sesión de la nube"), file.errorString());
        return;
    }
    file.write(QByteArray::fromStdString(json.dump()));
    if (!file.commit()) {
        LogSink::log(QStringLiteral("⚠️ No se pudo guardar la sesión de la nube"), file.errorString());
        return;
    }
    QFile::setPermissions(_parts.sessionFile, kOwnerOnly);
}
