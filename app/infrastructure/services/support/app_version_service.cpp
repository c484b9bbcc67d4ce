/*
 * Resolves the running version, looks up the published one, reads the release notes and reports
 * the installation to the server. current() builds its result once and keeps it; reportToServer()
 * turns that result into a key and calls the server when the stored key differs. latestPublished()
 * and bundledReleaseNotes() work from outside JSON and log exceptions instead of passing them on,
 * so callers see an empty result. The setup's functions are asked at each use, and an unset one
 * gives way to the real source.
 */
#include "infrastructure/services/support/app_version_service.h"

#include "core/build_info.h"

#include "core/log_sink.h"
#include "infrastructure/services/cloud/callable_function_client.h"
#include "infrastructure/services/preferences/preference_store.h"
#include "infrastructure/services/safe_shared_preferences.h"
#include "infrastructure/services/support/version_manifest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <nlohmann/json.hpp>
#include <stdexcept>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

QString InstallSourceService::detect(const QString& executablePath) {
    if (executablePath.isEmpty()) return QStringLiteral("unknown");
    const QString path = executablePath.toLower();
    return path.contains(QLatin1String("\\windowsapps\\")) ? QStringLiteral("microsoft_store") : QStringLiteral("web");
}

QCoro::Task<QString> InstallSourceService::detect() { co_return detect(QCoreApplication::applicationFilePath()); }

// A missing member or one of the wrong type leaves its field at the default, so a bad value costs
// that field and not the whole note.
ReleaseNote ReleaseNote::fromJson(const Json& object) {
    ReleaseNote note;
    if (const auto v = object.find("version"); v != object.end() && v->is_string())
        note.version = QString::fromStdString(v->get<std::string>());
    if (const auto d = object.find("date"); d != object.end() && d->is_string())
        note.date = VersionManifest::parseDate(QString::fromStdString(d->get<std::string>()));
    // Entries that are not strings are dropped and the rest keep their order: ["a", 3, "b"] gives
    // "a" and "b".
    if (const auto h = object.find("highlights"); h != object.end() && h->is_array())
        for (const Json& line : *h)
            if (line.is_string()) note.highlights << QString::fromStdString(line.get<std::string>());
    return note;
}

AppVersionService::AppVersionService() : AppVersionService(Setup()) {}

// The default constructor delegates here too, so _setup.download is never null afterwards;
// downloads() and latestPublished() dereference it without a check.
AppVersionService::AppVersionService(Setup setup) : _setup(std::move(setup)) {
    if (!_setup.download) _setup.download = std::make_shared<VerifiedDownload>();
}

// Built on the first call and kept until the program ends; C++ makes that initialisation happen
// once even when threads race for it.
AppVersionService& AppVersionService::shared() {
    // The run's own service: the version and build this program was built as.
    static AppVersionService service([] {
        Setup setup;
        setup.version = BuildInfo::version();
        setup.build = BuildInfo::buildNumber();
        return setup;
    }());
    return service;
}

Result<PreferenceStore*> AppVersionService::preferences() const {
    return _setup.preferences ? _setup.preferences() : SafeSharedPreferences::getInstance();
}

UpdateConfig AppVersionService::config() const { return _setup.config ? _setup.config() : UpdateConfig::current(); }

qint64 AppVersionService::nowMilliseconds() const {
    return _setup.nowMilliseconds ? _setup.nowMilliseconds() : QDateTime::currentMSecsSinceEpoch();
}

QCoro::Task<AppVersionInfo> AppVersionService::current() {
    if (_info) {
        AppVersionInfo kept = *_info;  // a copy: co_return moves what it is given
        co_return kept;
    }
    AppVersionInfo info;
    // The setup's version wins, then the one set on the Qt application, then the compiled-in one.
    // If none has text, the dash from AppVersionInfo stays, which reportToServer() takes as
    // "version unknown".
    QString version = _setup.version;
    if (version.isEmpty()) version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) version = QStringLiteral(TOLVANO_VERSION);
    if (!version.isEmpty()) info.version = version;
    info.buildNumber = _setup.build;
    // No ?: around a co_await: GCC 12 then calls the empty function too.
    if (_setup.executablePath)
        info.installSource = InstallSourceService::detect(_setup.executablePath());
    else
        info.installSource = co_await InstallSourceService::detect();
    // Stored after the last suspension, so calls that overlap on the first run may each do the
    // detection; later calls return the kept value.
    _info = info;
    co_return info;  // a local: the cache keeps its own copy
}

// Compares the first three dot-separated pieces as numbers, not as text: "1.10.0" is newer than
// "1.9.3" because 10 > 9. Missing pieces count as 0, so "1.2" equals "1.2.0", and a fourth piece
// is ignored.
int AppVersionService::compare(const QString& a, const QString& b) {
    auto parts = [](const QString& version) {
        std::array<qint64, 3> numbers{0, 0, 0};
        const QStringList pieces = version.split(QLatin1Char('.'));
        for (int i = 0; i < 3 && i < pieces.size(); ++i) {
            QString digits;
            for (const QChar c : pieces[i])
                if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
            bool ok = false;
            // Fifteen digits always fit in a qint64, so the conversion cannot overflow. A piece
            // without digits fails to convert and counts as 0.
            const qint64 n = digits.left(15).toLongLong(&ok);
            numbers[std::size_t(i)] = ok ? n : 0;
        }
        return numbers;
    };
    const auto x = parts(a);
    const auto y = parts(b);
    for (std::size_t i = 0; i < 3; ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

QCoro::Task<std::optional<LatestRelease>> AppVersionService::latestPublished() {
    try {
        const UpdateConfig configuration = config();
        if (configuration.webHost.isEmpty()) co_return std::nullopt;
        const HttpResponse response = co_await _setup.download->get(
            VerifiedDownload::manifestAddress(configuration.webHost, nowMilliseconds()), 8s);
        if (response.status != 200) co_return std::nullopt;
        const VersionManifest manifest = VersionManifest::parse(response.body, configuration.channel);
        // A manifest that parses but has nothing for this channel means no release is known, which
        // is not logged as an error.
        if (!manifest.channel) co_return std::nullopt;
        LatestRelease release{manifest.channel->version, manifest.channel->releasedAt, std::nullopt};
        // The manifest names the file relative to the web host; without a file the release is
        // still returned, with no download address.
        if (manifest.channel->file)
            release.downloadUrl = configuration.webHost + QLatin1Char('/') + *manifest.channel->file;
        co_return release;
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("ℹ️ [Versión] No se pudo consultar la última versión publicada"), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::vector<ReleaseNote>> AppVersionService::bundledReleaseNotes() {
    std::vector<ReleaseNote> notes;
    try {
        QFile file(_setup.releaseNotesPath);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
        const QByteArray bytes = file.readAll();
        const Json json = Json::parse(bytes.begin(), bytes.end());
        if (!json.is_object()) throw std::invalid_argument("release_notes.json no es un objeto");
        const auto releases = json.find("releases");
        // A file without "releases" is a valid empty list and stays out of the log; a "releases"
        // of another type is an error.
        if (releases == json.end()) co_return notes;
        if (!releases->is_array()) throw std::invalid_argument("\"releases\" no es una lista");
        for (const Json& item : *releases)
            if (item.is_object()) notes.push_back(ReleaseNote::fromJson(item));
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ [Versión] No se pudo leer release_notes.json"), error);
        // Notes gathered before the failure are dropped, so the caller gets the whole list or
        // nothing.
        notes.clear();
    }
    co_return notes;
}

QCoro::Task<void> AppVersionService::reportToServer(QString clientId) {
    try {
        const AppVersionInfo info = co_await current();
        if (info.version == QStringLiteral("—")) co_return;
        // A change in any part makes a new key and so a new report. Client "abc" with version
        // 1.4.2, build 57, from the web on linux gives "abc|1.4.2+57|web|linux".
        const QString key = clientId + QLatin1Char('|') + info.version + QLatin1Char('+') + info.buildNumber +
                            QLatin1Char('|') + info.installSource + QLatin1Char('|') + info.platform;
        const Result<PreferenceStore*> store = preferences();
        if (!store) throw std::runtime_error(store.error().toStdString());
        if (store.value()->getString(kReportKey) == key) co_return;
        const Json data{{"clientId", clientId.toStdString()},
                        {"appVersion", info.version.toStdString()},
                        {"appBuild", info.buildNumber.toStdString()},
                        {"installSource", info.installSource.toStdString()},
                        {"platform", info.platform.toStdString()}};
        const Json reply = co_await CallableFunctionClient::call(QStringLiteral("reportAppInfo"), data);
        const auto ok = reply.find("ok");
        // The key is stored only after an explicit true, so a refused or failed report is sent
        // again on the next call.
        if (ok == reply.end() || !ok->is_boolean() || !ok->get<bool>()) co_return;
        // Re-read: the store may have been replaced while the call ran.
        const Result<PreferenceStore*> after = preferences();
        // A failed write is ignored: its cost is one repeated report.
        if (after) (void)after.value()->setString(kReportKey, key);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("ℹ️ [Versión] No se pudo reportar la versión al servidor"), error);
    }
}
