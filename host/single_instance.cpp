#include "single_instance.h"

#include <unistd.h>
#include <QDir>
#include <QLocalSocket>
#include <QWidget>

namespace {
// Per user, like a mutex in the user's log-on namespace.
QString instanceName() { return QStringLiteral("%1-%2").arg(QLatin1String(SingleInstance::kName)).arg(getuid()); }
constexpr QByteArrayView kActivate = "activate\n";
}  // namespace

SingleInstance::SingleInstance() = default;

bool SingleInstance::anotherInstanceRuns() {
    const QString path = QDir(QDir::tempPath()).filePath(instanceName() + QStringLiteral(".lock"));
    _lock = std::make_unique<QLockFile>(path);
    _lock->setStaleLockTime(0);  // only a dead owner makes it stale
    if (_lock->tryLock(0)) return false;
    return _lock->error() == QLockFile::LockFailedError;
}

void SingleInstance::activateRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(instanceName());
    if (!socket.waitForConnected(1000)) return;  // still starting: nothing to show
    socket.write(kActivate.data(), kActivate.size());
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
}

void SingleInstance::listen(std::function<QWidget*()> findWindow) {
    _findWindow = std::move(findWindow);
    QLocalServer::removeServer(instanceName());  // a socket left by a crashed run
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&_server, &QLocalServer::newConnection, this, &SingleInstance::_onConnection);
    _server.listen(instanceName());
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
