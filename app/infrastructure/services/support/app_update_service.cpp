/*
 * Finds a newer published version, decides whether the user may postpone it, and downloads and
 * starts its installer. find() reads the manifest and builds an AvailableUpdate, which the caller
 * hands to canSkip() and download(). Skips and install attempts are kept in the preference store,
 * each tied to a version. download() records the digest of each finished file in _verified, and
 * launchWindowsInstaller() refuses files without such a record, so the two must run in that order
 * on the same object.
 */
#include "infrastructure/services/support/app_update_service.h"

#include "core/app_paths.h"
#include "core/log_sink.h"
#include "core/private_files.h"
#include "infrastructure/services/preferences/preference_store.h"
#include "infrastructure/services/support/app_version_service.h"
#include "infrastructure/services/support/download_exception.h"
#include "infrastructure/services/support/installer_file.h"
#include "infrastructure/services/support/update_exception.h"
#include "infrastructure/services/support/version_manifest.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrlQuery>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Turns a store that did not open into an exception, so the methods below can work with a plain
// reference. Their callers receive that exception.
PreferenceStore& requireStore(AppVersionService& versions) {
    const Result<PreferenceStore*> store = versions.preferences();
    if (!store) throw std::runtime_error(store.error().toStdString());
    return *store.value();
}

// A relative path of plain names: what may follow the web host.
bool isPlainFilePath(const QString& file) {
    // Names are joined by single slashes: win/setup-1.2.exe matches, while /setup.exe, a//b and
    // a?b do not. This keeps the manifest from adding a query or another host to the address.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+(/[A-Za-z0-9._-]+)*$"));
    if (!plain.match(file).hasMatch()) return false;
    // Dots are allowed in names, so a/../b matches the pattern and has to be refused part by part.
    for (const QString& part : file.split(QLatin1Char('/')))
        if (part == QLatin1String("..") || part == QLatin1String(".")) return false;
    return true;
}

const QString kNotForThisSystem = QStringLiteral("Este instalador no es para este sistema.");

}  // namespace

AppUpdateService::AppUpdateService(Setup setup) : _setup(std::move(setup)) {}

AppVersionService& AppUpdateService::versions() const {
    return _setup.versions ? *_setup.versions : AppVersionService::shared();
}

QString AppUpdateService::downloadFolder() const {
    return _setup.downloadFolder.isEmpty() ? AppPaths::applicationSupport() + QStringLiteral("/updates")
                                           : _setup.downloadFolder;
}

QCoro::Task<std::optional<AvailableUpdate>> AppUpdateService::find() {
    try {
        const AppVersionInfo info = co_await versions().current();
        // A store installation reads the microsoftStore channel of the manifest whatever channel
        // is configured, and its update is later marked for the store.
        const bool store = info.installSource == QLatin1String("microsoft_store");
        const UpdateConfig config = versions().config();
        if (config.webHost.isEmpty()) co_return std::nullopt;
        const HttpResponse response = co_await versions().downloads().get(
            VerifiedDownload::manifestAddress(config.webHost, versions().nowMilliseconds()), 6s);
        if (response.status != 200) co_return std::nullopt;
        const VersionManifest manifest =
            VersionManifest::parse(response.body, store ? QStringLiteral("microsoftStore") : config.channel);
        if (!manifest.channel) co_return std::nullopt;
        const ManifestChannel& channel = *manifest.channel;
        if (channel.version.isEmpty()) co_return std::nullopt;
        // Checked before the comparison, and because the version later becomes part of a file
        // name. download() checks it again, since its argument need not come from here.
        if (!VersionManifest::isPlainVersion(channel.version)) {
            LogSink::log(QStringLiteral("⚠️ [Actualización] El manifiesto trae una versión no válida"));
            co_return std::nullopt;
        }
        // Equal versions compare as 0, so the installed version is not offered again, nor is an
        // older one.
        if (AppVersionService::compare(channel.version, info.version) <= 0) co_return std::nullopt;

        AvailableUpdate update;
        update.version = channel.version;
        update.releasedAt = channel.releasedAt;
        if (channel.file) {
            // A bad path costs only the link: the update is still returned, without a downloadUrl,
            // and download() then refuses it.
            if (isPlainFilePath(*channel.file))
                update.downloadUrl = config.webHost + QLatin1Char('/') + *channel.file;
            else
                LogSink::log(QStringLiteral("⚠️ [Actualización] El manifiesto trae un archivo no válido"));
        }
        update.sha256 = channel.sha256;
        update.sizeBytes = channel.sizeBytes;
        // Either flag is enough, the channel's own or the one for the whole release.
        update.mandatory = channel.mandatory || manifest.release.mandatory;
        update.highlights = manifest.release.highlights;
        update.channel = store ? UpdateChannel::store : UpdateChannel::installer;
        co_return update;
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("ℹ️ [Actualización] No se pudo revisar si hay versión nueva"), error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> AppUpdateService::installFailedBefore(QString version) {
    // An absent key never equals a version, so this is false until registerInstallAttempt() has
    // stored that same version.
    co_return requireStore(versions()).getString(kInstallAttemptKey) == version;
}

QCoro::Task<int> AppUpdateService::skipsUsed(QString version) {
    const PreferenceStore& store = requireStore(versions());
    // The stored count belongs to one version. After three skips of 1.4, asking for 1.5 gives 0.
    if (store.getString(kSkipVersionKey) != version) co_return 0;
    // The file may hold any number, so it is clamped before it is narrowed to int: -5 reads as 0,
    // and the upper bound leaves room for the + 1 in registerSkip().
    co_return int(std::clamp<qint64>(store.getInt(kSkipCountKey).value_or(0), 0, 1'000'000));
}

QCoro::Task<bool> AppUpdateService::canSkip(AvailableUpdate update) {
    if (update.channel == UpdateChannel::store) co_return true;
    // Each awaited value named first: GCC 12 leaks this frame when a co_await
    // sits inside a condition or a co_return expression.
    const bool failedBefore = co_await installFailedBefore(update.version);
    // Comes before the mandatory check on purpose: a recorded install attempt lets the user past
    // even a mandatory update.
    if (failedBefore) co_return true;
    if (update.mandatory) co_return false;
    const int used = co_await skipsUsed(update.version);
    // With kSkipLimit at 3, a count of 0, 1 or 2 still allows a skip and 3 does not.
    co_return used < kSkipLimit;
}

QCoro::Task<void> AppUpdateService::registerSkip(QString version) {
    // Read before the version key is written. With 1.4 stored at 2 skips, a skip of 1.5 counts 0 +
    // 1 = 1; written the other way round, 1.5 would inherit the 2 and be stored as 3.
    const int count = co_await skipsUsed(version) + 1;
    PreferenceStore& store = requireStore(versions());
    (void)store.setString(kSkipVersionKey, version);
    (void)store.setInt(kSkipCountKey, count);
    LogSink::log(QStringLiteral("⏭️ [Actualización] 'Ahora no' para v") + version + QStringLiteral(" (") +
                 QString::number(count) + QLatin1Char('/') + QString::number(kSkipLimit) + QLatin1Char(')'));
}

QCoro::Task<void> AppUpdateService::registerInstallAttempt(QString version) {
    (void)requireStore(versions()).setString(kInstallAttemptKey, version);
    // Without a co_return or co_await the body would not be a coroutine and could not produce its
    // task.
    co_return;
}

QCoro::Task<QString> AppUpdateService::download(AvailableUpdate update, VerifiedDownload::Progress progress) {
    if (!update.downloadUrl) throw UpdateException(QStringLiteral("No hay archivo de descarga para este sistema."));
    // Never a name from outside: our prefix and a version of digits and dots.
    if (!VersionManifest::isPlainVersion(update.version)) throw UpdateException(kNotForThisSystem);
    const QString folder = downloadFolder();
    if (!PrivateFiles::ensureOwnFolder(folder))
        throw UpdateException(
            QStringLiteral("No se pudo guardar el archivo en este equipo (carpeta de descargas). "
                           "Puede que el antivirus lo esté bloqueando."));
    const QString target = folder + QLatin1Char('/') + versions().config().installerPrefix + update.version;
    QUrl address(*update.downloadUrl);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QString::fromLatin1(QUrl::toPercentEncoding(update.version)));
    address.setQuery(query);
    // Only a DownloadException is turned into an UpdateException with the same message; other
    // exceptions pass through unchanged.
    try {
        const QString file =
            co_await versions().downloads().download(address, target, update.sha256, update.sizeBytes, progress);
        // Kept in memory only, so after a restart a file must go through download() again before
        // it can be launched. The digest is put in lower case because the launch compares it by
        // exact equality.
        _verified.insert(file, update.sha256.value_or(QString()).toLower());
        LogSink::log(QStringLiteral("✅ [Actualización] v") + update.version +
                     QStringLiteral(" descargada y verificada"));
        co_return file;
    } catch (const DownloadException& error) {
        LogSink::log(QStringLiteral("❌ [Actualización] Falló la descarga de v") + update.version +
                     QStringLiteral(": ") + error.message());
        throw UpdateException(error.message());
    }
}

QCoro::Task<bool> AppUpdateService::launchWindowsInstaller(QString file) {
    // Only what download() verified, still unchanged, from our own folder,
    // and only a program for this machine.
    const QString folder = downloadFolder();
    if (!InstallerFile::isDirectlyInside(file, folder) || !_verified.contains(file) ||
        !InstallerFile::isNativeExecutable(file))
        throw UpdateException(kNotForThisSystem);
    // The digest is computed anew from the file on disk, so a change made since the download stops
    // the launch.
    if (co_await VerifiedDownload::sha256Of(file) != _verified.value(file))
        throw UpdateException(VerifiedDownload::kVerificationFailed);
    // Execute permission is granted here only after the checks above have passed.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Without a process service nothing is started, and the result is false, as when the start
    // itself fails.
    const bool started = _setup.processes && _setup.processes->startDetached(file, kSilentSwitches, folder);
    if (started)
        LogSink::log(QStringLiteral("🚀 [Actualización] Instalador iniciado: ") + file);
    else
        LogSink::log(QStringLiteral("⚠️ [Actualización] No se inició el instalador (¿permiso cancelado?)"));
    co_return started;
}

QCoro::Task<bool> AppUpdateService::openStore() {
    const std::optional<QUrl> link = versions().config().storePage();
    // False when there is no store page or no function to open it, so the caller can tell that
    // nothing was opened.
    if (!link || !_setup.openUrl) co_return false;
    co_return _setup.openUrl(*link);
}
