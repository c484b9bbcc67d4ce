/*
 * Finds the remote-desktop tool's folders and handles its processes on Linux. Paths are built from
 * environment variables read at each call. Checking for a process and ending processes both go
 * through one walk over /proc, which hands the id and file name of each of the user's processes to
 * a callback.
 */
#include "linux_remote_desktop_platform.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <stdexcept>

namespace {

QString home() { return qEnvironmentVariable("HOME"); }

// The executable's file name of each of the user's own processes, other
// than this one. Throws when /proc cannot be read.
void forEachOwnProcess(const std::function<void(pid_t, const QString&)>& visit) {
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists()) throw std::runtime_error("no se puede leer la lista de procesos (/proc)");
    const uid_t me = getuid();
    const pid_t self = getpid();
    // The list is taken before the walk starts, so processes ended by the callback do not disturb
    // it.
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const pid_t pid = pid_t(entry.toInt(&numeric));
        // /proc also holds folders such as "sys" and "net"; only numeric names are processes.
        // Skipping self keeps endAll from killing this program.
        if (!numeric || pid <= 0 || pid == self) continue;
        const QByteArray folder = "/proc/" + entry.toLatin1();
        struct stat info {};
        // The folder's owner is the process's user. A failed stat usually means that the process
        // has just ended.
        if (stat(folder.constData(), &info) != 0 || info.st_uid != me) continue;
        QString name = QFileInfo(QFile::symLinkTarget(QString::fromLatin1(folder + "/exe"))).fileName();
        // Linux adds this 10-character mark when the executable was removed or replaced while
        // running; with it the name would not match.
        if (name.endsWith(QLatin1String(" (deleted)"))) name.chop(10);
        if (name.isEmpty()) {
            // Without the link (a process being set up), the program it was started as.
            QFile commandLine(QString::fromLatin1(folder + "/cmdline"));
            // Arguments are separated by zero bytes, so the first piece is the program.
            if (commandLine.open(QIODevice::ReadOnly))
                name = QFileInfo(QString::fromLocal8Bit(commandLine.readAll().split('\0').value(0))).fileName();
        }
        if (!name.isEmpty()) visit(pid, name);
    }
}

}  // namespace

QString LinuxRemoteDesktopPlatform::configFolder() const {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored: with HOME=/home/u and the value "conf", the result is
    // /home/u/.config/rustdesk. An empty result means that neither variable helps.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        if (home().isEmpty()) return {};
        base = home() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/rustdesk");
}

QStringList LinuxRemoteDesktopPlatform::installedCandidates() const {
    QStringList paths{QStringLiteral("/usr/bin/rustdesk"), QStringLiteral("/usr/local/bin/rustdesk")};
    if (!home().isEmpty()) paths << home() + QStringLiteral("/.local/bin/rustdesk");
    return paths;
}

bool LinuxRemoteDesktopPlatform::isRunning(const QString& executableName) {
    bool found = false;
    // An exact, case-sensitive match; an unreadable /proc reaches the caller as an exception,
    // unlike in endAll.
    forEachOwnProcess([&](pid_t, const QString& name) { found = found || name == executableName; });
    return found;
}

void LinuxRemoteDesktopPlatform::endAll(const QString& executableName) {
    try {
        forEachOwnProcess([&](pid_t pid, const QString& name) {
            if (name == executableName) ::kill(pid, SIGKILL);
        });
    } catch (const std::exception&) {
        // Nothing to end that could be seen.
    }
}

void LinuxRemoteDesktopPlatform::minimise(const QString&) {
    throw std::runtime_error("este sistema no permite minimizar la ventana de otro programa");
}
