/*
 * Follows a preparation from the published manifest to the ID the user reads out: download or
 * verify the tool, write the server options, start it and ask for its ID. publish() sets what the
 * server offers, loadConfig() turns it into a configuration, and prepare() or failure() runs the
 * service with it. start(true) runs the tool as a real process, while start(false) records the
 * starts. The remaining tests cover the fallbacks, from an installed copy or the download page to
 * the built-in server.
 */
#include "infrastructure/services/support/rustdesk_files.h"
#include "infrastructure/services/support/support_exception.h"
#include "remote_support_fixture.h"

#include <QFileInfo>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using test_support::awaitReal;

namespace {

const QByteArray kServer = R"({"host":"","key":""})";

class RemoteSupportToolTest : public RemoteSupportFixture {
protected:
    // The host carries a port here, which must survive into the configuration and the program's
    // name.
    QByteArray ownServer() const {
        return R"({"host":")" + installation.remoteDesktopHost.toUtf8() + R"(:21116","key":")" +
               RustDeskConfig::kBuiltInKey.toUtf8() + "\"}";
    }
    // The stages are cleared first, so the list describes this one preparation even when a test
    // prepares twice.
    QString prepare(const RustDeskConfig& config) {
        stages.clear();
        return awaitReal(service->prepareWindows(config, {}, [this](const QString& stage) { stages << stage; }), 30s);
    }
    // Returns the text of a SupportException. Another kind of exception passes through and fails
    // the test, and the last text matches no expected message, so a preparation that succeeds is
    // noticed too.
    QString failure(const RustDeskConfig& config) {
        try {
            (void)prepare(config);
        } catch (const SupportException& error) {
            return error.message();
        }
        return QStringLiteral("(sin error)");
    }
    QStringList stages;
};

TEST_F(RemoteSupportToolTest, AGoodCopyIsStartedWithItsServerAndReusedNextTime) {
    ASSERT_FALSE(toolBytes.isEmpty());
    start(true);
    publish(toolObject(ownServer()));
    const RustDeskConfig config = loadConfig();
    ASSERT_TRUE(config.hasOwnServer());
    // The tool process inherits this variable, so it has to be set before prepare(). The ID is
    // picked out of the sentence around it.
    qputenv("TOLVANO_FAKE_TOOL_ID", "Su ID es 123456789.");
    EXPECT_EQ(prepare(config), QStringLiteral("123456789"));
    EXPECT_EQ(stages, (QStringList{"downloading", "starting"}));
    const QString name = service->executableName(config);
    // The program's own file name carries the server, with a comma after the key as well.
    EXPECT_EQ(name, QStringLiteral("rustdesk-host=") + config.host + QStringLiteral(",key=") + config.key + ",");
    const QString tool = service->toolFolder(config);
    EXPECT_TRUE(tool.endsWith(QStringLiteral("/support/rustdesk/1.5.2")));
    EXPECT_EQ(*service->startedTool(), tool + QLatin1Char('/') + name);
    // Qt keeps one hexadecimal digit per class of user, so 0x0070 is the group and 0x0007 is
    // others.
    EXPECT_EQ(int(QFileInfo(tool).permissions() & 0x0077), 0);  // group and others: nothing
    EXPECT_EQ(int(QFileInfo(tool + QLatin1Char('/') + name).permissions() & 0x0077), 0);
    EXPECT_TRUE(realPlatform->isRunning(name));
    EXPECT_EQ(readFile(optionsFile()),
              QStringLiteral("[options]\ncustom-rendezvous-server = '%1'\nrelay-server = '%1'\nkey = '%2'\n"
                             "approve-mode = 'click'\n")
                  .arg(config.host, config.key));
    const auto backup = RustDeskFiles::ConfigBackup::fromJson(*store->getString(RemoteSupportService::kBackupKey));
    // Nothing wrote an options file before this preparation, so a later restore has to delete it
    // instead of writing text back.
    EXPECT_FALSE(backup.existed);
    EXPECT_EQ(backup.exe, name);
    EXPECT_EQ(backup.savedAt, clock.now());

    // The second request verifies the copy, ends the running one and keeps the first backup.
    clock.advance(60'000);
    EXPECT_EQ(prepare(config), QStringLiteral("123456789"));
    EXPECT_EQ(stages, (QStringList{"verifying", "starting"}));
    EXPECT_EQ(toolDownloads(), 1);
    // The clock has moved by a minute, so a new backup would carry another savedAt. Replacing the
    // first would store support's options as if they were the user's.
    EXPECT_EQ(RustDeskFiles::ConfigBackup::fromJson(*store->getString(RemoteSupportService::kBackupKey)).savedAt,
              backup.savedAt);
}

TEST_F(RemoteSupportToolTest, ADamagedCopyIsDownloadedAgain) {
    start(true);
    publish(toolObject(ownServer()));
    const RustDeskConfig config = loadConfig();
    // The wrong bytes sit at the exact path the service will look at, which depends on the
    // version, host and key in the configuration. Verification refuses them and a download
    // follows.
    writeFile(service->toolFolder(config) + QLatin1Char('/') + service->executableName(config), "dañado");
    qputenv("TOLVANO_FAKE_TOOL_ID", "987654");
    EXPECT_EQ(prepare(config), QStringLiteral("987654"));
    EXPECT_EQ(stages, (QStringList{"verifying", "downloading", "starting"}));
    EXPECT_EQ(toolDownloads(), 1);
}

TEST_F(RemoteSupportToolTest, FailuresOfThePreparationAsTheUserReadsThem) {
    start(true);
    publish(toolObject(ownServer(), false));
    EXPECT_EQ(failure(loadConfig()), VerifiedDownload::kVerificationFailed);
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("Descarga de RustDesk falló")));
    // A copy that fails verification must not be started.
    EXPECT_FALSE(service->startedTool());

    publish(toolObject(ownServer()));
    const RustDeskConfig config = loadConfig();
    EXPECT_EQ(failure(config), RemoteSupportService::kNoId);  // nothing printed, thirty times
    EXPECT_TRUE(RemoteSupportService::kNoId.contains(QStringLiteral("Escríbelo a mano")));

    // The identity file answers when "--get-id" gives nothing that looks like an ID.
    qputenv("TOLVANO_FAKE_TOOL_ID", "ID 12345");
    // Five digits are too few for an ID, so this file is read. The enc_id line comes first and
    // must not be taken for id; spaces around the line and double quotes are accepted.
    writeFile(configFolder() + QStringLiteral("/RustDesk.toml"), "enc_id = 'x'\n  id = \"Ab3_x-9\"  \nkey = ''\n");
    EXPECT_EQ(prepare(config), QStringLiteral("Ab3_x-9"));
}

TEST_F(RemoteSupportToolTest, WithoutACopyForThisSystemTheAssistedRoadFallsBack) {
    start(false);
    // The manifest offers a copy for another system only, so the configuration has no portable
    // tool and the preparation fails before a process is started.
    publish(R"({"version":"1.5.2","windows":{"url":"https://example.com/rd.exe","sha256":"ab"}})");
    const RustDeskConfig config = loadConfig();
    EXPECT_FALSE(config.portable);
    EXPECT_EQ(failure(config), RemoteSupportService::kUnavailable);
    EXPECT_TRUE(fakeProcesses->starts.empty());
    // Plan B: an installed copy, else the download page in the browser.
    EXPECT_FALSE(service->windowsInstalledPath());
    // The first candidate does not exist and the second is written on the next line, so the search
    // has to go past the missing one.
    fakePlatform->installed = {folder.filePath("no-existe"), folder.filePath("rustdesk")};
    writeFile(folder.filePath("rustdesk"), "#!");
    EXPECT_EQ(service->windowsInstalledPath(), folder.filePath("rustdesk"));
    EXPECT_TRUE(service->openWindowsRustDesk(folder.filePath("rustdesk")));
    ASSERT_EQ(fakeProcesses->starts.size(), 1u);
    EXPECT_TRUE(fakeProcesses->starts[0].arguments.isEmpty());
    service->openWindowsDownload(config);
    EXPECT_EQ(opened, (QStringList{installation.remoteDesktopDownloadPage}));
    // Once the manifest has a copy for this system, the browser opens that copy's address instead
    // of the general page.
    publish(toolObject(kServer));
    service->openWindowsDownload(loadConfig());
    EXPECT_EQ(opened.last(), server.origin() + QStringLiteral("/rustdesk/tool"));
}

TEST_F(RemoteSupportToolTest, AnEmptyHostRunsTheToolOnItsOwnServersAndTouchesNoFile) {
    start(false);
    publish(toolObject(kServer));
    const RustDeskConfig config = loadConfig();
    EXPECT_FALSE(config.hasOwnServer());
    EXPECT_EQ(service->executableName(config), QStringLiteral("rustdesk"));
    // False means nothing was changed: with an empty host there are no server options to write,
    // and so no user file to back up.
    EXPECT_FALSE(awaitReal(service->ensureWindowsServerConfig(config, std::nullopt)));
    EXPECT_FALSE(QFile::exists(optionsFile()));
    EXPECT_FALSE(store->containsKey(RemoteSupportService::kBackupKey));
}

TEST_F(RemoteSupportToolTest, AServerThatCouldBreakOutFallsBackToTheBuiltInOne) {
    start(false);
    const QString key = RustDeskConfig::kBuiltInKey;
    // The first five hosts are refused although their key is good. The last is a good host with a
    // bad key, and it is dropped as well: host and key are replaced as a pair, never mixed.
    const QStringList hosts{"a'b.example", "a\nb.example", "../../x", "a\\b", "soporte\u2019.example", "ok.example"};
    const QStringList keys{key, key, key, key, key, key + "A"};  // the last one 45 characters
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        SCOPED_TRACE(hosts[i].toStdString());
        LocalLogService::clearLogs();
        // The JSON library escapes the line break and the backslash, so those hosts reach the
        // check unchanged instead of breaking the document.
        const nlohmann::ordered_json server{{"host", hosts[i].toStdString()}, {"key", keys[i].toStdString()}};
        publish(toolObject(QByteArray::fromStdString(server.dump())));
        const RustDeskConfig config = loadConfig();
        EXPECT_EQ(config.host, installation.remoteDesktopHost);
        EXPECT_EQ(config.key, installation.remoteDesktopKey);
        // The version still comes from the manifest, so a bad server does not discard the rest of
        // it.
        EXPECT_EQ(config.version, QStringLiteral("1.5.2"));
        EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("no es válido")));
    }
}

}  // namespace
