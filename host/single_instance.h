#pragma once
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// One running copy per data folder. The first instance holds a lock on a file
// in the user's application-support folder for its whole life (the system
// drops it when the process ends, however it ends) and listens on a socket
// beside it; a later start finds the lock taken, asks the first one to bring
// its window forward, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance();
    ~SingleInstance() override;

    // The folder of the lock and the socket: beside the user's data.
    static QString folder();
    static QString lockPath();
    static QString socketPath();

    // True when another instance holds the lock. If the lock cannot be made at
    // all, this start runs as the first instance. Says why in the log.
    bool anotherInstanceRuns();

    // Second instance: ask the first one to show its window. Never fails loudly.
    void activateRunningInstance();

    // First instance: listen for later starts; `window` is looked up at each
    // request since it may not exist yet.
    void listen(std::function<QWidget*()> findWindow);

private:
    void _onConnection();

    int _lockFd = -1;
    QLocalServer _server;
    std::function<QWidget*()> _findWindow;
};

// Restores a minimised or hidden window and brings it to the front.
void bringToFront(QWidget* window);
