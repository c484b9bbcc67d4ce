#include "single_instance.h"

#include "start_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <cstring>

namespace {

constexpr QByteArrayView kActivate = "activate\n";

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Makes the folder and its missing parents 0700: the socket in it is then
// reachable by this user only.
bool ensurePrivateFolder(const QString& path) {
    if (QFileInfo(path).isDir()) return true;
    const QString parent = QFileInfo(path).path();
    if (parent != path && !ensurePrivateFolder(parent)) return false;
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0) return errno == EEXIST && QFileInfo(path).isDir();
    ::chmod(name.constData(), 0700);
    return true;
}

// The text a lock file holds: "<pid>\npelmaro\n"; anything else names no one.
qint64 pidNamedIn(int fd) {
    char buffer[64] = {};
    const ssize_t read = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
    if (read <= 0) return 0;
    bool ok = false;
    const qint64 pid = QByteArray(buffer, int(read)).split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

}  // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() {
    if (_lockFd < 0) return;
    // A normal end names no one; a crash leaves its pid for the next start to tell.
    if (::ftruncate(_lockFd, 0) != 0) {}
    ::close(_lockFd);
}

QString SingleInstance::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/TolvanoPOS");
}
QString SingleInstance::lockPath() { return folder() + QStringLiteral("/instance.lock"); }
QString SingleInstance::socketPath() { return folder() + QStringLiteral("/instance.socket"); }

bool SingleInstance::anotherInstanceRuns() {
    if (!ensurePrivateFolder(folder())) {
        StartLog::line(QStringLiteral("⚠️ [Inicio] No se pudo crear la carpeta del bloqueo de instancia única (") +
                       folder() + QStringLiteral("): ") + systemError() + QStringLiteral("; se inicia igualmente."));
        return false;
    }
    const QByteArray path = QFile::encodeName(lockPath());
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock file this user may only read still takes the lock.
    if (fd < 0 && errno == EACCES) fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        StartLog::line(QStringLiteral("⚠️ [Inicio] No se pudo abrir el bloqueo de instancia única (") +
                       lockPath() + QStringLiteral("): ") + systemError() + QStringLiteral("; se inicia igualmente."));
        return false;
    }
    // The system holds the lock for the process and drops it when the
    // process ends, so a lock left by a crash is never in the way, and
    // whatever the file holds does not matter.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        if (failure == EWOULDBLOCK) {
            const qint64 pid = pidNamedIn(fd);
            ::close(fd);
            StartLog::line(QStringLiteral("🔁 [Inicio] Ya hay una instancia en marcha con esta carpeta de datos") +
                           (pid ? QStringLiteral(" (pid %1)").arg(pid) : QString()) +
                           QStringLiteral("; se le pasa el control y este inicio termina."));
            return true;
        }
        ::close(fd);
        errno = failure;
        StartLog::line(QStringLiteral("⚠️ [Inicio] No se pudo tomar el bloqueo de instancia única (") +
                       lockPath() + QStringLiteral("): ") + systemError() + QStringLiteral("; se inicia igualmente."));
        return false;
    }
    if (const qint64 previous = pidNamedIn(fd); previous && previous != qint64(::getpid()))
        StartLog::line(QStringLiteral("🧹 [Inicio] Bloqueo de instancia de un inicio terminado (pid %1); se toma.")
                           .arg(previous));
    const QByteArray content = QByteArray::number(qint64(::getpid())) + "\npelmaro\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, content.constData(), size_t(content.size()), 0) < 0) {
        // The lock is held all the same; only the note of who holds it is missing.
    }
    ::fchmod(fd, 0600);
    _lockFd = fd;
    return false;
}

void SingleInstance::activateRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(1000)) return;  // still starting: nothing to show
    socket.write(kActivate.data(), kActivate.size());
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
}

void SingleInstance::listen(std::function<QWidget*()> findWindow) {
    _findWindow = std::move(findWindow);
    QLocalServer::removeServer(socketPath());  // a socket left by a crashed run
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&_server, &QLocalServer::newConnection, this, &SingleInstance::_onConnection);
    if (!_server.listen(socketPath()))
        StartLog::line(QStringLiteral("⚠️ [Inicio] No se pudo escuchar en ") + socketPath() + QStringLiteral(": ") +
                       _server.errorString() + QStringLiteral("; un segundo inicio no traerá esta ventana."));
}

void SingleInstance::_onConnection() {
    while (QLocalSocket* socket = _server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() != kActivate) continue;
                if (QWidget* window = _findWindow ? _findWindow() : nullptr) bringToFront(window);
            }
        });
    }
}

void bringToFront(QWidget* window) {
    if (window->isMinimized() || !window->isVisible()) window->showNormal();
    window->raise();
    window->activateWindow();
}

#include "moc_single_instance.cpp"
