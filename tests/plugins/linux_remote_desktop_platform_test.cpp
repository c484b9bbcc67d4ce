/*
 * Checks the folders and program paths that LinuxRemoteDesktopPlatform derives from
 * XDG_CONFIG_HOME and HOME, and how it answers for a tool that is not running. One platform object
 * is asked again after each change of the environment, so it must read the variables at the call
 * and not keep them from its construction. The changes are made by scoped guards that restore the
 * earlier value, which keeps them from reaching other tests.
 */
#include "processes/linux_remote_desktop_platform.h"

#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one test and puts it back.
class EnvironmentValue {
public:
    // A null value removes the variable, while an empty one that is not null would set it to
    // nothing. The old value is saved in the initialisers, before the body changes it.
    EnvironmentValue(const char* name, const QByteArray& value)
        : _name(name), _had(qEnvironmentVariableIsSet(name)), _old(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Guards on the same variable may be nested: they are destroyed in reverse order, so the
    // outermost one puts back the value the process started with.
    ~EnvironmentValue() {
        if (_had)
            qputenv(_name, _old);
        else
            qunsetenv(_name);
    }

private:
    const char* _name;
    bool _had;
    QByteArray _old;
};

TEST(LinuxRemoteDesktopPlatform, TheToolsFoldersFollowTheUsersFolders) {
    LinuxRemoteDesktopPlatform platform;
    EXPECT_EQ(platform.assetMember(), QStringLiteral("linux"));
    EXPECT_TRUE(platform.executableSuffix().isEmpty());
    {
        EnvironmentValue config("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(platform.configFolder(), QStringLiteral("/tmp/cfg/rustdesk"));
    }
    EnvironmentValue home("HOME", "/home/cajera");
    {
        // A relative XDG_CONFIG_HOME is ignored and the folder falls back to .config under HOME.
        EnvironmentValue relative("XDG_CONFIG_HOME", "relativa");
        EXPECT_EQ(platform.configFolder(), QStringLiteral("/home/cajera/.config/rustdesk"));
    }
    EXPECT_EQ(platform.installedCandidates(),
              (QStringList{"/usr/bin/rustdesk", "/usr/local/bin/rustdesk", "/home/cajera/.local/bin/rustdesk"}));
    EnvironmentValue noHome("HOME", QByteArray());
    EnvironmentValue noConfig("XDG_CONFIG_HOME", QByteArray());
    EXPECT_TRUE(platform.configFolder().isEmpty());
    // Without HOME the candidate under the user's folder drops out and the two system paths
    // remain.
    EXPECT_EQ(platform.installedCandidates().size(), 2);
}

TEST(LinuxRemoteDesktopPlatform, AToolThatDoesNotRunIsNotFoundAndWindowsStayAsTheyAre) {
    LinuxRemoteDesktopPlatform platform;
    EXPECT_FALSE(platform.isRunning(QStringLiteral("rustdesk-host=nadie.example,key=x,")));
    // Minimising is not offered on this platform: the call throws, so a caller has to be ready to
    // catch it.
    EXPECT_THROW(platform.minimise(QStringLiteral("/x")), std::runtime_error);
}

}  // namespace
