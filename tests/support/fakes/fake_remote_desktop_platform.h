#pragma once
// The remote-desktop tool's system side in memory: a configuration folder
// the test chooses, a process list it fills, and a record of what was ended.

#include "platform/remote_desktop_platform.h"

#include <QSet>
#include <stdexcept>

class FakeRemoteDesktopPlatform final : public platform::RemoteDesktopPlatform {
public:
    QString assetMember() const override { return QStringLiteral("linux"); }
    QString executableSuffix() const override { return {}; }
    QString configFolder() const override { return folder; }
    QStringList installedCandidates() const override { return installed; }
    bool isRunning(const QString& name) override {
        if (listFails) throw std::runtime_error("la lista de procesos no respondió");
        return running.contains(name);
    }
    void endAll(const QString& name) override {
        ended << name;
        running.remove(name);
    }
    void minimise(const QString&) override { throw std::runtime_error("no se puede minimizar aquí"); }

    QString folder;
    QStringList installed;
    QSet<QString> running;
    QStringList ended;
    bool listFails = false;
};
