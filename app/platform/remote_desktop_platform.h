#pragma once
// What the remote-desktop support needs of the system beyond starting
// programs: where the tool keeps its configuration and where an installed
// copy lives, which manifest member names this system's portable copy,
// and the user's processes of the tool, found and ended by executable name.

#include <QString>
#include <QStringList>

namespace platform {

class RemoteDesktopPlatform {
public:
    static constexpr const char* kInterfaceName = "remote_desktop";
    virtual ~RemoteDesktopPlatform() = default;

    // The manifest member with this system's portable copy.
    virtual QString assetMember() const = 0;
    // What ends an executable's file name here ("" or ".exe").
    virtual QString executableSuffix() const = 0;
    // The folder of the tool's configuration files; empty when the user has none.
    virtual QString configFolder() const = 0;
    // Installed copies, in the order they are tried.
    virtual QStringList installedCandidates() const = 0;
    // Whether one of the user's processes runs an executable of that name.
    // Throws std::runtime_error when the processes cannot be listed.
    virtual bool isRunning(const QString& executableName) = 0;
    // Ends the user's processes of that executable name; never fails.
    virtual void endAll(const QString& executableName) = 0;
    // Minimises the windows of the programs started from `path`. Throws
    // std::runtime_error with the reason when it cannot.
    virtual void minimise(const QString& path) = 0;
};

}  // namespace platform
