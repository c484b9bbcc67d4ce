// The tool side of the remote support service.
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/files/saved_file.h"
#include "core/log_sink.h"
#include "core/private_files.h"
#include "core/timer_wait.h"
#include "core/timers.h"
#include "infrastructure/services/preferences/preference_store.h"
#include "infrastructure/services/support/app_version_service.h"
#include "infrastructure/services/support/download_exception.h"
#include "infrastructure/services/support/installer_file.h"
#include "infrastructure/services/support/remote_support_service.h"
#include "infrastructure/services/support/rustdesk_files.h"
#include "infrastructure/services/support/support_exception.h"
#include "platform/processes.h"
#include "platform/remote_desktop_platform.h"

#include <qcoro/qcorosignal.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// 1 MiB. readText() compares the size before reading, so an oversized file is refused without
// being loaded.
constexpr qint64 kMaxIdentityBytes = 1 << 20;
// 4 MiB, applied both when the options are backed up and when they are merged.
constexpr qint64 kMaxOptionsBytes = 4 << 20;

// Turns a failed lookup into an exception, so that the try blocks of the callers log it. The store
// is looked up again for each operation and is not owned here.
PreferenceStore& requireStore(AppVersionService& versions) {
    const Result<PreferenceStore*> store = versions.preferences();
    if (!store) throw std::runtime_error(store.error().toStdString());
    return *store.value();
}

// Absent file: an empty text. Throws when it exists but cannot be read.
QString readText(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    if (file.size() > limit) throw std::runtime_error("el archivo es demasiado grande");
    return QString::fromUtf8(file.readAll());
}

// Creates the parent folder first, since the tool may never have run for this user. A short write
// counts as a failure and is not committed.
void writeWhole(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) throw std::runtime_error("no se pudo crear la carpeta");
    SavedFile::Writer file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}

// Only a name this service gives the tool may name processes to find or end.
bool isToolName(const QString& name) {
    // restore() gets the name back from stored text, so it is checked again before it reaches
    // endAll(). "rustdesk-host=H,key=K," passes; a name with a slash or a NUL does not.
    return name.startsWith(QLatin1String("rustdesk")) && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

}  // namespace

// Counts a running preparation; the last one to end wakes a waiting restore.
class RemoteSupportService::PreparationScope {
public:
    // Counts up on construction and down on destruction, so a preparation that ends by an
    // exception is counted out as well.
    explicit PreparationScope(RemoteSupportService& service) : _service(service) { ++_service._preparations; }
    // The restore resumes from the event loop, not inside this frame's end.
    ~PreparationScope() {
        // The signal goes out only when the count reaches 0, so overlapping preparations wake the
        // restore once the last has ended. Qt drops the queued call if _idle is destroyed first.
        if (--_service._preparations == 0)
            QMetaObject::invokeMethod(_service._idle.get(), &detail::PreparationsIdle::idle, Qt::QueuedConnection);
    }
    // A copy would count down twice for one count up.
    PreparationScope(const PreparationScope&) = delete;
    PreparationScope& operator=(const PreparationScope&) = delete;

private:
    // Must outlive the scope, whose destructor still writes to the service's counter.
    RemoteSupportService& _service;
};

RemoteSupportService::RemoteSupportService(Setup setup) : _setup(std::move(setup)) {}

AppVersionService& RemoteSupportService::versions() const {
    return _setup.versions ? *_setup.versions : AppVersionService::shared();
}

const Clock& RemoteSupportService::clock() const { return _setup.clock ? *_setup.clock : Clock::system(); }

QStringList RemoteSupportService::mergeServerOptions(const QStringList& lines, const QString& host,
                                                     const QString& key) {
    return RustDeskFiles::mergeServerOptions(lines, host, key);
}

// Nothing without a platform or a configuration folder. ensureWindowsServerConfig() then writes
// nothing, and restore() keeps its backup.
std::optional<QString> RemoteSupportService::optionsFile() const {
    const QString folder = _setup.platform ? _setup.platform->configFolder() : QString();
    if (folder.isEmpty()) return std::nullopt;
    return folder + QLatin1Char('/') + kOptionsFile;
}

// Host and key end up in a file name and in the tool's options, so both must pass their checks.
// Otherwise the tool gets its plain name and its options stay untouched.
bool RemoteSupportService::usesOwnServer(const RustDeskConfig& config) const {
    return config.hasOwnServer() && RustDeskConfig::isSafeHost(config.host) && RustDeskConfig::isSafeKey(config.key);
}

// For host H, key K and suffix ".exe" the name is "rustdesk-host=H,key=K,.exe"; the last comma
// keeps the suffix apart from the key. prepareWindows() uses this name for the file and for ending
// running copies, so both must come from here.
QString RemoteSupportService::executableName(const RustDeskConfig& config) const {
    const QString suffix = _setup.platform ? _setup.platform->executableSuffix() : QString();
    if (!usesOwnServer(config)) return QStringLiteral("rustdesk") + suffix;
    // The tool reads its server from such a name.
    return QStringLiteral("rustdesk-host=") + config.host + QStringLiteral(",key=") + config.key + QLatin1Char(',') +
           suffix;
}

QString RemoteSupportService::toolFolder(const RustDeskConfig& config) const {
    const QString support = _setup.supportFolder.isEmpty() ? AppPaths::applicationSupport() : _setup.supportFolder;
    // One folder for each version, so a new version is stored beside an older copy and not over
    // it.
    return support + QStringLiteral("/rustdesk/") + config.version;
}

QCoro::Task<RustDeskConfig> RemoteSupportService::loadConfig() {
    const UpdateConfig installation = versions().config();
    const QString member = _setup.platform ? _setup.platform->assetMember() : QString();
    // Serves both as the result when the manifest cannot be fetched and as the base that
    // RustDeskConfig::read() is given.
    const RustDeskConfig builtIn =
        RustDeskConfig::builtIn(member, installation.remoteDesktopHost, installation.remoteDesktopKey);
    if (installation.webHost.isEmpty()) co_return builtIn;
    try {
        const HttpResponse response = co_await versions().downloads().get(
            VerifiedDownload::manifestAddress(installation.webHost, versions().nowMilliseconds()), 6s);
        if (response.status != 200) co_return builtIn;
        QString problem;
        // A bad server entry comes back through `problem` and not as an exception; it is logged
        // and the returned configuration is still used.
        RustDeskConfig config = RustDeskConfig::read(response.body, builtIn, member, &problem);
        if (!problem.isEmpty())
            LogSink::log(
                QStringLiteral(
                    "⚠️ [Asistencia] El servidor de RustDesk del manifiesto no es válido; uso el incluido"),
                problem);
        co_return config;
    } catch (const std::exception& error) {
        LogSink::log(
            QStringLiteral("ℹ️ [Asistencia] No se pudo leer la configuración de RustDesk; uso la incluida"),
            error);
    }
    co_return builtIn;
}

QCoro::Task<QString> RemoteSupportService::prepareWindows(RustDeskConfig config, VerifiedDownload::Progress progress,
                                                          Stage stage) {
    // Cleared before anything can fail, so that startedTool() and minimizeWindowsRustDesk() do not
    // act on the copy of an earlier preparation.
    _started.reset();
    // Lives across each suspension below, so a restore waits until the ID is read or the
    // preparation has failed.
    const PreparationScope running(*this);
    auto report = [&stage](const char* name) {
        if (stage) stage(QString::fromLatin1(name));
    };
    // Checked before any folder or file is touched. readWindowsId() relies on it too, as it uses
    // the processes and the platform without a check.
    if (!config.portable || !_setup.processes || !_setup.platform) {
        LogSink::log(QStringLiteral("ℹ️ [Asistencia] No hay copia portátil de RustDesk para este sistema"));
        throw SupportException(kUnavailable);
    }
    const RustDeskAsset asset = *config.portable;
    const bool ownServer = usesOwnServer(config);
    const QString name = executableName(config);
    const QString folder = toolFolder(config);
    const QString executable = folder + QLatin1Char('/') + name;
    // Only the user may put a program where it will be started from.
    if (!PrivateFiles::ensureOwnFolder(folder))
        throw SupportException(
            QStringLiteral("No se pudo guardar el archivo en este equipo (no se pudo crear la "
                           "carpeta). Puede que el antivirus lo esté bloqueando."));

    // The download is skipped only for an existing copy whose hash equals the expected one.
    // Without an expected hash the file is fetched again each time.
    bool download = true;
    if (QFileInfo::exists(executable)) {
        report("verifying");
        try {
            if (asset.sha256) {
                QCoro::Task<QString> hashing = VerifiedDownload::sha256Of(executable);
                download = co_await std::move(hashing) != *asset.sha256;
            }
        } catch (const std::exception&) {
            download = true;  // an unreadable copy is replaced
        }
    }
    if (download) {
        report("downloading");
        try {
            QCoro::Task<QString> fetching =
                versions().downloads().download(QUrl(asset.url), executable, asset.sha256, asset.sizeBytes, progress);
            (void)co_await std::move(fetching);
        } catch (const DownloadException& error) {
            // The download's message is already written for the screen, so it is passed on
            // unchanged.
            LogSink::log(QStringLiteral("❌ [Asistencia] Descarga de RustDesk falló: ") + error.message());
            throw SupportException(error.message());
        }
    }
    // Covers a reused copy as well as a fresh one, and comes before running copies are ended or
    // the options are changed.
    if (!InstallerFile::isNativeExecutable(executable)) {
        LogSink::log(QStringLiteral("❌ [Asistencia] La copia de RustDesk no es un programa de este sistema"));
        throw SupportException(kUnavailable);
    }

    report("starting");
    // A copy already running must start again to read the options.
    if (ownServer) _setup.platform->endAll(name);
    // The name is stored with the backup, so that restore() can later tell whether this copy still
    // runs.
    const std::optional<QString> supportName = ownServer ? std::optional<QString>(name) : std::nullopt;
    // Must be done before the start, because the tool reads its options then. A false result does
    // not stop the start: the file name carries the server as well.
    QCoro::Task<bool> configuring = ensureWindowsServerConfig(config, supportName);
    (void)co_await std::move(configuring);

    // The file is looked for again because it can vanish between the download and the start, for
    // instance into a quarantine.
    if (!QFileInfo(executable).isFile()) {
        LogSink::log(QStringLiteral("❌ [Asistencia] RustDesk desapareció tras descargarlo (¿antivirus?)"));
        throw SupportException(kBlocked);
    }
    // The file needs the execute bit before it can start; group and others get no access.
    QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!_setup.processes->startDetached(executable, {}, folder)) {
        const QString reason = QStringLiteral("el sistema no pudo iniciar el programa");
        LogSink::log(QStringLiteral("❌ [Asistencia] No se pudo abrir RustDesk"), reason);
        throw SupportException(QStringLiteral("No se pudo abrir RustDesk (") + reason +
                               QStringLiteral("). Es posible que el antivirus lo esté bloqueando; permítalo e "
                                              "intente de nuevo."));
    }
    LogSink::log(QStringLiteral("🆘 [Asistencia] RustDesk ") + config.version + QStringLiteral(" abierto"));
    // Set once the start has succeeded and kept even if no ID is read, so the window can still be
    // minimised after that failure.
    _started = executable;

    Timers& timers = _setup.timers ? *_setup.timers : Timers::system();
    // The tool may need time before it knows its ID. Thirty tries with 29 pauses of one second,
    // each run limited to 5 s, add up to about 30 * 5 + 29 = 179 s at worst.
    for (int attempt = 1; attempt <= kIdTries; ++attempt) {
        QCoro::Task<std::optional<QString>> reading = readWindowsId(executable);
        std::optional<QString> id = co_await std::move(reading);
        if (id) co_return *id;
        // No pause after the last try, as nothing follows it but the failure.
        if (attempt < kIdTries) {
            QCoro::Task<void> pause = waitFor(timers, 1s);
            co_await std::move(pause);
        }
    }
    throw SupportException(kNoId);
}

// Asks the tool first and falls back on its identity file. The path is taken by value so that it
// stays valid while the coroutine is suspended.
QCoro::Task<std::optional<QString>> RemoteSupportService::readWindowsId(QString executable) {
    const QStringList arguments{QStringLiteral("--get-id")};
    QCoro::Task<platform::ProcessRun> running = _setup.processes->run(executable, arguments, 5s);
    const platform::ProcessRun run = co_await std::move(running);
    // Output of a run that timed out may be cut short, so it is not searched for an ID.
    if (run.started && !run.timedOut) {
        if (std::optional<QString> id = RustDeskFiles::idFromOutput(QString::fromLocal8Bit(run.output))) co_return id;
    }
    try {
        const QString folder = _setup.platform->configFolder();
        if (folder.isEmpty()) co_return std::nullopt;
        const QString file = folder + QLatin1Char('/') + kIdentityFile;
        if (!QFileInfo::exists(file)) co_return std::nullopt;
        // A file that is too large or unreadable throws and ends as "no ID", which leads to the
        // next try.
        co_return RustDeskFiles::idFromIdentityFile(readText(file, kMaxIdentityBytes));
    } catch (const std::exception&) {
        // No ID from the file either.
    }
    co_return std::nullopt;
}

void RemoteSupportService::backupConfigOnce(const QString& file, const std::optional<QString>& exe) {
    PreferenceStore& store = requireStore(versions());
    // A second preparation finds options that the first has already changed; saving those would
    // lose the user's own.
    if (store.containsKey(kBackupKey)) return;  // the user's own file stays until a restore
    RustDeskFiles::ConfigBackup backup;
    // Kept apart from the content because an absent file and an empty one both read as empty text.
    // restore() removes the file in the first case and writes an empty one in the second.
    backup.existed = QFileInfo::exists(file);
    backup.content = readText(file, kMaxOptionsBytes);
    backup.exe = exe;
    // The three hours run from this first backup; later preparations do not extend them.
    backup.savedAt = clock().now();
    const Result<void> saved = store.setString(kBackupKey, backup.toJson());
    // Throwing here keeps the caller from changing a file whose original could not be saved.
    if (!saved) throw std::runtime_error(saved.error().toStdString());
}

QCoro::Task<bool> RemoteSupportService::ensureWindowsServerConfig(RustDeskConfig config,
                                                                  std::optional<QString> supportExeName) {
    if (!usesOwnServer(config)) co_return false;
    const std::optional<QString> file = optionsFile();
    if (!file) co_return false;
    try {
        // The backup comes first: if it throws, the options file has not been touched.
        backupConfigOnce(*file, supportExeName);
        const QStringList lines = RustDeskFiles::splitLines(readText(*file, kMaxOptionsBytes));
        writeWhole(*file, RustDeskFiles::joinLines(mergeServerOptions(lines, config.host, config.key)));
        LogSink::log(QStringLiteral("🆘 [Asistencia] Servidor propio configurado en RustDesk2.toml"));
        co_return true;
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ [Asistencia] No se pudo configurar el servidor en RustDesk"), error);
    }
    co_return false;
}

std::optional<QString> RemoteSupportService::windowsInstalledPath() const {
    if (!_setup.platform) return std::nullopt;
    // The platform's order decides: the first candidate that is a regular file wins.
    for (const QString& path : _setup.platform->installedCandidates())
        if (QFileInfo(path).isFile()) return path;
    return std::nullopt;
}

bool RemoteSupportService::openWindowsRustDesk(const QString& path) {
    // The program starts in its own folder. Without a process service the call fails in the same
    // way as a refused start.
    if (_setup.processes && _setup.processes->startDetached(path, {}, QFileInfo(path).absolutePath())) return true;
    LogSink::log(QStringLiteral("❌ [Asistencia] No se pudo abrir RustDesk instalado"),
                 QStringLiteral("el sistema no pudo iniciar ") + path);
    return false;
}

void RemoteSupportService::openWindowsDownload(const RustDeskConfig& config) {
    // The portable copy's address is preferred, and the configured download page stands in when
    // there is none.
    const QString address = config.portable ? config.portable->url : versions().config().remoteDesktopDownloadPage;
    const QUrl url(address);
    // Only an https address reaches the browser. An empty address, another scheme, no opener and a
    // refused opening all end in the same message.
    if (address.isEmpty() || url.scheme() != QLatin1String("https") || !_setup.openUrl || !_setup.openUrl(url))
        throw SupportException(kNoBrowser);
}

QCoro::Task<void> RemoteSupportService::minimizeWindowsRustDesk() {
    // Acts only on a copy that this service started, not on an installed one opened through
    // openWindowsRustDesk().
    if (!_started || !_setup.platform) co_return;
    try {
        _setup.platform->minimise(*_started);
        LogSink::log(QStringLiteral("🆘 [Asistencia] Ventana de RustDesk minimizada"));
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ [Asistencia] No se pudo minimizar RustDesk"), error);
    }
}

// The count is tested in a loop because another preparation can begin between the queued signal
// and the moment this coroutine resumes.
QCoro::Task<void> RemoteSupportService::restoreWindowsConfigIfIdle() {
    // A preparation may have written the options and not started the tool yet.
    while (_preparations > 0) co_await qCoro(_idle.get(), &detail::PreparationsIdle::idle);
    try {
        QCoro::Task<void> restoring = restore();
        co_await std::move(restoring);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ [Asistencia] No se pudo restaurar la configuración de RustDesk"), error);
    }
}

// Works in three steps: decide whether the tool is done, put the file back, forget the backup.
// Each early return leaves the backup in place for a later call.
QCoro::Task<void> RemoteSupportService::restore() {
    PreferenceStore& store = requireStore(versions());
    const std::optional<QString> stored = store.getString(kBackupKey);
    if (!stored) co_return;
    const RustDeskFiles::ConfigBackup backup = RustDeskFiles::ConfigBackup::fromJson(*stored);
    // A backup without a valid time is dated to 2000, which makes it old and so due at once.
    const QDateTime saved = backup.savedAt.isValid() ? backup.savedAt : QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    // The limit is 3 * 3600 * 1000 = 10,800,000 ms. A backup from 10:00 is not old at 13:00:00.000
    // but is one millisecond later.
    const bool old = saved.msecsTo(clock().now()) > kBackupLifetimeMs;
    // A name that fails the check counts as none: no process is looked for or ended, and the
    // restore waits for the age limit.
    const std::optional<QString> exe = backup.exe && isToolName(*backup.exe) ? backup.exe : std::nullopt;
    if (!old) {
        if (!exe) co_return;  // the fallback's change waits its three hours
        if (!_setup.platform) throw std::runtime_error("no se pueden revisar los procesos");
        if (_setup.platform->isRunning(*exe)) co_return;  // still in use
    }
    // Past the limit a copy that still runs is ended before its options file is replaced.
    if (old && exe && _setup.platform) _setup.platform->endAll(*exe);
    const std::optional<QString> file = optionsFile();
    if (!file) co_return;  // the backup waits for a folder to go back to
    // Returns to the state before the first change: the old content if there was a file, no file
    // if there was none.
    if (backup.existed) {
        writeWhole(*file, backup.content.toUtf8());
    } else if (QFile target(*file); target.exists() && !target.remove()) {
        throw std::runtime_error(target.errorString().toStdString());
    }
    // Removed last, so that a failed write leaves the backup for another try; repeating the
    // restore writes the same content again.
    const Result<void> removed = store.remove(kBackupKey);
    if (!removed) throw std::runtime_error(removed.error().toStdString());
    LogSink::log(QStringLiteral("🆘 [Asistencia] Configuración original de RustDesk restaurada"));
}
