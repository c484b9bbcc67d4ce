#pragma once
// The remote-desktop tool on Linux: its configuration under the user's
// configuration folder, installed copies in the usual program folders, and
// its processes read from /proc.

#include "platform/remote_desktop_platform.h"

class LinuxRemoteDesktopPlatform final : public platform::RemoteDesktopPlatform {
public:
    QString assetMember() const override { return QStringLiteral("linux"); }
    QString executableSuffix() const override { return {}; }
    QString configFolder() const override;
    QStringList installedCandidates() const override;
    bool isRunning(const QString& executableName) override;
    void endAll(const QString& executableName) override;
    void minimise(const QString& path) override;
};
