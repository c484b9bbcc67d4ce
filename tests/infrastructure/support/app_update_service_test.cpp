/*
 * Drives the update service end to end: a test publishes a manifest on the fixture's web server,
 * calls start() with the running version, and awaits find(), canSkip(), download() or
 * launchWindowsInstaller(). The update that find() returns is handed on to the later steps, while
 * postponements and install attempts are kept by version. InstallerTest adds helpers that serve
 * chosen bytes as the installer, so that refusals at download and refusals at launch can be tested
 * apart. The last test runs real programs through QProcessProcesses.
 */
#include "infrastructure/services/support/app_update_service.h"

#include "infrastructure/services/support/update_exception.h"
#include "processes/qprocess_processes.h"
#include "update_services_fixture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace std::chrono_literals;
using test_support::awaitReal;

namespace {

// Both arguments are spliced in unescaped. Since `extra` lands right after the closing quote of
// the version, it must begin with a comma: `,"file":"a"` with 1.6.0 gives
// {"linux":{"version":"1.6.0","file":"a"}}.
QByteArray channel(const QByteArray& version, const QByteArray& extra = {}) {
    return R"({"linux":{"version":")" + version + "\"" + extra + "}}";
}

TEST_F(UpdateServicesTest, FindOffersOnlyANewerPlainVersionOfThisChannel) {
    struct Case {
        const char* name;
        QString running;
        QByteArray manifest;
        std::optional<QString> offered;
    };
    const Case cases[] = {
        {"equal", "1.5.1", channel("1.5.1"), std::nullopt},
        {"older", "1.5.1", channel("1.4.0"), std::nullopt},
        {"newer", "1.5.1", channel("1.6.0"), QStringLiteral("1.6.0")},
        {"running version unknown", "—", channel("0.0.1"), QStringLiteral("0.0.1")},
        {"path in the version", "1.5.1", channel("9/../../x"), std::nullopt},
        {"five parts", "1.5.1", channel("2.0.0.0.1"), std::nullopt},
        {"only another system", "1.5.1", R"({"windows":{"version":"9.0.0","file":"a.exe"}})", std::nullopt},
        {"wrong type", "1.5.1", R"({"linux":{"version":"2.0.0","sizeBytes":"mucho"}})", std::nullopt},
        {"not JSON", "1.5.1", "<html>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The running version is an argument of start(), so each case needs its own call before
        // find().
        start(c.running);
        publish(c.manifest);
        const auto update = awaitReal(updates->find(), 15s);
        // Comparing optionals lets one check cover both outcomes: an offer where none is expected
        // fails just as a missing or wrong version does.
        EXPECT_EQ(update ? std::optional<QString>(update->version) : std::nullopt, c.offered);
    }
    // These are totals over the whole loop, as the log is not cleared between cases. The path and
    // the five-part version are the two invalid versions; the wrongly typed size and the HTML text
    // are the two failed checks. A manifest for another system alone counts as neither.
    EXPECT_EQ(count(LocalLogService::readLogs(), QStringLiteral("versión no válida")), 2);
    EXPECT_EQ(count(LocalLogService::readLogs(), QStringLiteral("No se pudo revisar si hay versión nueva")), 2);
}

TEST_F(UpdateServicesTest, FindBuildsTheUpdateFromTheChannelAndItsRelease) {
    start(QStringLiteral("1.5.1"));
    // The release list holds traps: 7 is not an object and must be passed over, and "1.6" comes
    // before "1.6.0" with the opposite mandatory flag, so taking the first numerically equal entry
    // would give the wrong answer.
    publish(R"({"linux":{"version":"1.6.0","file":"linux/TolvanoPOS-1.6.0","sha256":"ABCDEF","sizeBytes":1234.9,
                "releasedAt":"2026-11-02T10:00:00Z","build":27},
               "releases":[7,{"version":"1.6","mandatory":false},{"version":"1.6.0","mandatory":true,
                           "highlights":["Más rápido",2,"Menos errores"]}]})");
    const auto update = awaitReal(updates->find(), 15s);
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->mandatory);
    // The number 2 between the two texts is dropped; it neither becomes "2" nor spoils the list.
    EXPECT_EQ(update->highlights, (QStringList{"Más rápido", "Menos errores"}));
    EXPECT_EQ(update->sha256, QStringLiteral("abcdef"));
    // The fraction is cut off, not rounded: 1234.9 becomes 1234.
    EXPECT_EQ(update->sizeBytes, 1234);
    EXPECT_EQ(update->downloadUrl, server.origin() + QStringLiteral("/linux/TolvanoPOS-1.6.0"));
    EXPECT_EQ(update->channel, UpdateChannel::installer);
    // A file path that climbs out of the host's root costs the update its download address, but
    // the version is still offered.
    publish(channel("1.6.0", R"(,"file":"../../etc/passwd")"));
    const auto unsafe = awaitReal(updates->find(), 15s);
    ASSERT_TRUE(unsafe);
    EXPECT_FALSE(unsafe->downloadUrl);
}

TEST_F(UpdateServicesTest, ThreePostponementsMakeAVersionMandatoryUntilANewerOne) {
    start(QStringLiteral("1.5.1"));
    AvailableUpdate update;
    update.version = QStringLiteral("1.6.0");
    // canSkip() is asked before each registration, so it must hold with 0, 1 and 2 postponements
    // used and fail once the third is stored.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(awaitReal(updates->canSkip(update)));
        awaitReal(updates->registerSkip(update.version));
    }
    EXPECT_EQ(awaitReal(updates->skipsUsed(update.version)), 3);
    EXPECT_FALSE(awaitReal(updates->canSkip(update)));
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("'Ahora no' para v1.6.0 (3/3)")));

    AvailableUpdate newer = update;
    // The count belongs to one version: 1.6.1 starts at 0 although 1.6.0 has used all three.
    newer.version = QStringLiteral("1.6.1");
    EXPECT_EQ(awaitReal(updates->skipsUsed(newer.version)), 0);
    EXPECT_TRUE(awaitReal(updates->canSkip(newer)));

    AvailableUpdate mandatory = newer;
    mandatory.mandatory = true;
    EXPECT_FALSE(awaitReal(updates->canSkip(mandatory)));
    // The copy keeps its mandatory flag, so the store channel alone makes the difference here.
    AvailableUpdate store = mandatory;
    store.channel = UpdateChannel::store;
    EXPECT_TRUE(awaitReal(updates->canSkip(store)));
    // After an attempt at installing it, the version can always wait.
    awaitReal(updates->registerInstallAttempt(mandatory.version));
    // Registering the attempt is enough for this to be true; no result of the installation is
    // reported.
    EXPECT_TRUE(awaitReal(updates->installFailedBefore(mandatory.version)));
    EXPECT_TRUE(awaitReal(updates->canSkip(mandatory)));
    // 1.6.0 has no postponements left, yet an attempt makes it skippable again, just as it does
    // for the mandatory flag above.
    awaitReal(updates->registerInstallAttempt(update.version));
    EXPECT_TRUE(awaitReal(updates->canSkip(update)));
}

class InstallerTest : public UpdateServicesTest {
protected:
    // Publishes `bytes` as the installer of 1.6.0 and finds the update.
    AvailableUpdate offer(const QByteArray& bytes, bool withDigest = true) {
        server.setRoute(QStringLiteral("/linux/app"), {200, bytes});
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        // Without a digest the "sha256" member is left out altogether instead of being sent empty.
        publish(channel("1.6.0", R"(,"file":"linux/app")" + (withDigest ? R"(,"sha256":")" + digest + "\"" : "")));
        start(QStringLiteral("1.5.1"));
        auto update = awaitReal(updates->find(), 15s);
        // ASSERT macros return without a value and cannot be used in a function that returns one,
        // so an exception ends the test instead.
        if (!update) throw std::runtime_error("no update offered");
        return *update;
    }
    // Returns the text of an UpdateException, or an empty string when the task succeeds. Other
    // exceptions pass through and fail the test.
    QString failureOf(QCoro::Task<QString> task) {
        try {
            awaitReal(std::move(task), 20s);
        } catch (const UpdateException& error) {
            return error.message();
        }
        return {};
    }
    // A small program built for this machine.
    static QByteArray thisProgram() {
        // If the program is not on the search path, the name is empty, open() fails and the helper
        // throws.
        QFile self(QStandardPaths::findExecutable(QStringLiteral("true")));
        if (!self.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the test program");
        return self.readAll();
    }
};

TEST_F(InstallerTest, ANativeProgramStartsDetachedWithTheSilentSwitchesFromTheOwnFolder) {
    const AvailableUpdate update = offer(thisProgram());
    const QString file = awaitReal(updates->download(update), 60s);
    // The local name is built from the version, not from the address, which ends in "app".
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("TolvanoPOS_1.6.0"));
    // The permissions are masked in two steps because Qt may also report flags for the current
    // user, which would upset a comparison of the whole value.
    const QFile::Permissions folder = QFileInfo(updates->downloadFolder()).permissions();
    EXPECT_EQ(folder & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(folder & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                        QFile::ExeOther),
              QFile::Permissions());
    ASSERT_TRUE(server.requests().last().endsWith(QStringLiteral("/linux/app?v=1.6.0")));
    EXPECT_TRUE(awaitReal(updates->launchWindowsInstaller(file)));
    ASSERT_EQ(processes->starts.size(), 1u);
    EXPECT_EQ(processes->starts[0].program, file);
    EXPECT_EQ(processes->starts[0].arguments, AppUpdateService::kSilentSwitches);
    EXPECT_EQ(processes->starts[0].folder, updates->downloadFolder());
    // The execute permission has to be there for the start to work; it is checked once the launch
    // has been recorded.
    EXPECT_TRUE(QFileInfo(file).permissions() & QFile::ExeOwner);
}

TEST_F(InstallerTest, ScriptsAndOtherSystemsFilesAreRefused) {
    // The length 4 is needed because the literal holds a zero byte, at which a plain conversion
    // from text would stop.
    const QByteArray windows = QByteArray("MZ\x90\x00", 4) + QByteArray(200, '\0');
    for (const QByteArray& bytes : {QByteArray("#!/bin/sh\nrm -rf ~\n"), windows}) {
        const AvailableUpdate update = offer(bytes);
        // The digest matches these bytes, so the download succeeds and the refusal has to come
        // from the look at the content at launch.
        const QString file = awaitReal(updates->download(update), 20s);
        try {
            awaitReal(updates->launchWindowsInstaller(file));
            // ADD_FAILURE does not leave the loop, so the other file is still tried.
            ADD_FAILURE() << "started";
        } catch (const UpdateException& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Este instalador no es para este sistema."));
        }
    }
    EXPECT_TRUE(processes->starts.empty());
}

TEST_F(InstallerTest, AFileChangedAfterItsCheckOrFromElsewhereNeverRuns) {
    const AvailableUpdate update = offer(thisProgram());
    const QString file = awaitReal(updates->download(update), 60s);
    {
        // ReadWrite keeps the content, whereas WriteOnly alone would empty the file. Overwriting
        // the last byte leaves the size as it was, so a size check could not notice the change.
        // The block closes the file, which writes the byte out before the launch.
        QFile changed(file);
        ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
        changed.seek(changed.size() - 1);
        changed.write("!");
    }
    EXPECT_THROW(awaitReal(updates->launchWindowsInstaller(file)), UpdateException);
    // The test program itself is native and runnable, but lies outside the download folder.
    EXPECT_THROW(awaitReal(updates->launchWindowsInstaller(QCoreApplication::applicationFilePath())), UpdateException);
    EXPECT_TRUE(processes->starts.empty());
}

TEST_F(InstallerTest, DownloadFailuresBecomeUpdateTexts) {
    AvailableUpdate noFile = offer("x");
    noFile.downloadUrl.reset();
    // offer() starts new services: each call below comes after it.
    EXPECT_EQ(failureOf(updates->download(noFile)), QStringLiteral("No hay archivo de descarga para este sistema."));
    const AvailableUpdate unsigned_ = offer("contenido", false);
    EXPECT_EQ(failureOf(updates->download(unsigned_)),
              QStringLiteral("El archivo descargado no es válido (la verificación de seguridad falló)."));
    // A file that failed its check must not stay behind in the download folder.
    EXPECT_TRUE(QDir(updates->downloadFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("Falló la descarga de v1.6.0")));
}

TEST(QProcessProcesses, RunsFromAnArgumentListAndEndsAtTheTimeOut) {
    QProcessProcesses processes;
    // printf repeats its format for each argument, so one argument gives "a b; rm x|". Splitting
    // at blanks would print more bars, and a shell would end the command at the semicolon.
    const platform::ProcessRun echoed =
        awaitReal(processes.run(QStringLiteral("printf"), {QStringLiteral("%s|"), QStringLiteral("a b; rm x")}, 5s));
    EXPECT_TRUE(echoed.started);
    EXPECT_EQ(echoed.exitCode, 0);
    EXPECT_EQ(echoed.output, "a b; rm x|");
    const platform::ProcessRun slow = awaitReal(processes.run(QStringLiteral("sleep"), {QStringLiteral("5")}, 200ms));
    EXPECT_TRUE(slow.timedOut);
    // A program that cannot be found is reported through `started`, not by an exception.
    EXPECT_FALSE(awaitReal(processes.run(QStringLiteral("/no/existe"), {}, 1s)).started);
}

}  // namespace
