#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

// One running copy per user. The first instance holds a lock file for its whole
// life and listens on a local socket of the same name; a later start finds the
// lock taken, asks the first one to bring its window forward, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kName = "TolvanoPOS_SingleInstance";

    SingleInstance();

    // True when another instance holds the lock. If the lock cannot be made at
    // all, this start runs as the first instance.
    bool anotherInstanceRuns();

    // Second instance: ask the first one to show its window. Never fails loudly.
    void activateRunningInstance();

    // First instance: listen for later starts; `window` is looked up at each
    // request since it may not exist yet.
    void listen(std::function<QWidget*()> findWindow);

private:
    void _onConnection();

    std::unique_ptr<QLockFile> _lock;
    QLocalServer _server;
    std::function<QWidget*()> _findWindow;
};

// Restores a minimised or hidden window and brings it to the front.
void bringToFront(QWidget* window);
