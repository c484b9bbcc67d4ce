/*
 * Checks what the application knows about its own version and what it tells others. The plain
 * tests compare version texts and derive the install source from a path; the fixture tests read
 * the published manifest and the bundled release notes through the service that start() creates.
 * VersionReportTest adds a cloud server whose function handler records reports, and shows that the
 * key in the preference store decides whether another one is sent.
 */
#include "infrastructure/services/support/app_version_service.h"

#include "../cloud/cloud_fixture.h"
#include "test_source_dir.h"
#include "update_services_fixture.h"

#include <QFile>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using test_support::awaitReal;
using Json = nlohmann::ordered_json;

namespace {

TEST(AppVersionCompare, OrdersPartsAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Parts compare as numbers, so 1.10.0 is above 1.9.9 although text order says otherwise.
    // Missing parts count as zero, what follows "-" or "+" is ignored, and so is a fourth part. A
    // text without numbers ranks below 0.0.1.
    const Case cases[] = {
        {"1.10.0", "1.9.9", 1},
        {"2", "2.0.0", 0},
        {"1.5.0-beta", "1.5.0", 0},
        {"1.5.1+26", "1.5.1", 1},
        {"1.5.1.9", "1.5.1", 0},
        {"—", "0.0.1", -1},
        {"", "", 0},
        {"1.4.9", "1.5", -1},
    };
    for (const Case& c : cases) {
        const int result = AppVersionService::compare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 first: a result
        // of 7 gives 1 - 0 = 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(InstallSource, TheStoreFolderInAnyCaseIsTheStore) {
    EXPECT_EQ(InstallSourceService::detect(QStringLiteral("C:\\Program Files\\WindowsApps\\Tolvano\\pos.exe")),
              QStringLiteral("microsoft_store"));
    EXPECT_EQ(InstallSourceService::detect(QStringLiteral("C:\\PROGRAM FILES\\WINDOWSAPPS\\x\\pos.exe")),
              QStringLiteral("microsoft_store"));
    EXPECT_EQ(InstallSourceService::detect(QStringLiteral("/opt/tolvano/pelmaro")), QStringLiteral("web"));
    // An empty path is kept apart from an ordinary folder: it gives "unknown", not "web".
    EXPECT_EQ(InstallSourceService::detect(QString()), QStringLiteral("unknown"));
}

TEST_F(UpdateServicesTest, TheInfoIsLinuxAndKeptForTheRun) {
    start(QStringLiteral("1.5.1"));
    const AppVersionInfo info = awaitReal(versions->current());
    EXPECT_EQ(info.version, QStringLiteral("1.5.1"));
    EXPECT_EQ(info.platform, QStringLiteral("linux"));
    EXPECT_EQ(info.installSourceLabel(), QStringLiteral("Descarga directa (sitio web)"));
    EXPECT_EQ(info.fullLabel(), QStringLiteral("Versión 1.5.1 (compilación 26)"));
}

TEST_F(UpdateServicesTest, LatestPublishedReadsThisChannel) {
    start(QStringLiteral("1.5.1"));
    // The higher Windows version is there to be ignored.
    publish(
        R"({"windows":{"version":"9.0.0"},"linux":{"version":"1.6.0","file":"linux/app","releasedAt":"2026-11-02"}})");
    const auto latest = awaitReal(versions->latestPublished());
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->version, QStringLiteral("1.6.0"));
    EXPECT_EQ(latest->downloadUrl, server.origin() + QStringLiteral("/linux/app"));
    ASSERT_TRUE(latest->releasedAt);
    // A date without a time is accepted as the release date.
    EXPECT_EQ(latest->releasedAt->date(), QDate(2026, 11, 2));
    ASSERT_FALSE(server.requests().isEmpty());
    // The time in the query is fixed in these tests, so the request can be compared in full.
    EXPECT_EQ(server.requests().last(), QStringLiteral("/version.json?t=1700000000000"));
    // A version given as a number is a fault: the result is empty and one line is logged. The
    // count of 1 also shows that the good manifest before it logged none.
    publish(R"({"linux":{"version":5}})");
    EXPECT_FALSE(awaitReal(versions->latestPublished()));
    EXPECT_EQ(count(LocalLogService::readLogs(), QStringLiteral("No se pudo consultar la última versión publicada")),
              1);
}

TEST_F(UpdateServicesTest, ReleaseNotesKeepTheObjectsAndLogOnlyRealFaults) {
    start(QStringLiteral("1.5.1"));
    struct Case {
        const char* name;
        QByteArray file;
        int notes;
        bool logged;
    };
    // Entries that are not objects and highlights that are not text are dropped quietly. An absent
    // list is normal and stays out of the log, but a list of the wrong type or broken JSON is
    // logged.
    const Case cases[] = {
        {"notes", R"({"releases":[{"version":"1.5.1","date":"2026-12-01","highlights":["a",3,"b"]},7]})", 1, false},
        {"releases absent", "{}", 0, false},
        {"releases not a list", R"({"releases":{}})", 0, true},
        {"not JSON", "{", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the line logged by one case would still be found in the next.
        LocalLogService::clearLogs();
        QFile file(folder.filePath(QStringLiteral("release_notes.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        // Closing writes the buffered bytes out before the service reads the file. The same
        // service instance serves all four cases, so the notes have to be read afresh on each
        // call.
        file.close();
        const auto notes = awaitReal(versions->bundledReleaseNotes());
        ASSERT_EQ(int(notes.size()), c.notes);
        // Cases that expect no notes have no first element to look at.
        if (c.notes) {
            EXPECT_EQ(notes[0].highlights, (QStringList{"a", "b"}));
        }
        EXPECT_EQ(LocalLogService::readLogs().contains(QStringLiteral("No se pudo leer release_notes.json")), c.logged);
    }
}

TEST_F(UpdateServicesTest, TheShippedReleaseNotesHoldThisVersion) {
    // Built without a setup, so it reads the notes it finds by default and not the temporary ones.
    // Raising the version without adding its notes at the head of the list fails this test.
    AppVersionService shipped;
    const auto notes = awaitReal(shipped.bundledReleaseNotes());
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].version, QStringLiteral(TOLVANO_TEST_VERSION));
}

class VersionReportTest : public UpdateServicesTest {
protected:
    // Members are built in the order of declaration, and `cloud` is given the clock and the
    // timers, so both must stay above it.
    ManualClock clock;
    Timers& timers = Timers::system();
    cloud_testing::RestCloud cloud{clock, timers};
};

TEST_F(VersionReportTest, ReportsOncePerKeyAndAgainWhenNotConfirmed) {
    start(QStringLiteral("1.5.1"));
    std::vector<Json> reports;
    Json answer = Json{{"ok", true}};
    // The handler holds `answer` and `reports` by reference, so each case changes the reply by
    // assigning to `answer`, without a new handler.
    cloud.server.setFunctionHandler([&](const QString& name, const Json& data) {
        if (name == QLatin1String("reportAppInfo")) reports.push_back(data);
        return test_support::FakeCloudServer::Reply{200, QByteArray::fromStdString(Json{{"result", answer}}.dump())};
    });
    struct Case {
        const char* name;
        Json answer;
        int sends;  // reports after two starts
    };
    // Two starts send one report if the first was confirmed and two if not. Only the boolean true
    // confirms; the text "true" does not.
    const Case cases[] = {
        {"confirmed", Json{{"ok", true}}, 1},
        {"ok missing", Json::object(), 2},
        {"ok as text", Json{{"ok", "true"}}, 2},
    };
    // The stored key is removed for each case, because the key left by a confirmed report would
    // silence the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)store->remove(AppVersionService::kReportKey);
        reports.clear();
        answer = c.answer;
        awaitReal(versions->reportToServer(QStringLiteral("cliente-1")));
        awaitReal(versions->reportToServer(QStringLiteral("cliente-1")));
        // This must be an ASSERT, as the next check reads the first report.
        ASSERT_EQ(int(reports.size()), c.sends);
        EXPECT_EQ(reports[0], (Json{{"clientId", "cliente-1"},
                                    {"appVersion", "1.5.1"},
                                    {"appBuild", "26"},
                                    {"installSource", "web"},
                                    {"platform", "linux"}}));
    }
    // A new client id is a new key.
    answer = Json{{"ok", true}};
    reports.clear();
    awaitReal(versions->reportToServer(QStringLiteral("cliente-2")));
    EXPECT_EQ(reports.size(), 1u);
    // The key joins client id, version with build, install source and platform, so a change in one
    // of them leads to a new report.
    EXPECT_EQ(store->getString(AppVersionService::kReportKey), QStringLiteral("cliente-2|1.5.1+26|web|linux"));
}

TEST_F(VersionReportTest, WithoutAVersionNothingIsSent) {
    start(QStringLiteral("—"));
    int calls = 0;
    // Any function call is counted here, whatever its name, so the zero below rules out other
    // calls too.
    cloud.server.setFunctionHandler([&](const QString&, const Json&) {
        ++calls;
        return test_support::FakeCloudServer::Reply{200, R"({"result":{"ok":true}})"};
    });
    awaitReal(versions->reportToServer(QStringLiteral("cliente-1")));
    EXPECT_EQ(calls, 0);
}

}  // namespace
