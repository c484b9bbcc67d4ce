/*
 * Checks when the user's RustDesk options file comes back after support and when its backup has to
 * wait. backUp() sets up what a preparation leaves behind: a backup in the store and support's
 * options in the file. restore() then runs the service, and backupKept() and restored() show which
 * way it went. One test lets prepareWindows() create that state itself, to see a restore requested
 * halfway through.
 */
#include "infrastructure/services/support/rustdesk_files.h"
#include "remote_support_fixture.h"
#include "support/drive_task.h"

using namespace std::chrono_literals;
using test_support::awaitReal;

namespace {

const QString kExe = QStringLiteral("rustdesk-host=soporte.example,key=abc,");

class RemoteSupportRestoreTest : public RemoteSupportFixture {
protected:
    RemoteSupportRestoreTest() { start(false); }

    // The options file gets different text from the backup, so restored() can turn true only if
    // the file is written back. A failed ASSERT in here ends this helper, not the test that called
    // it.
    void backUp(qint64 ageMs, bool existed = true, std::optional<QString> exe = kExe) {
        RustDeskFiles::ConfigBackup backup;
        backup.existed = existed;
        backup.content = QStringLiteral("[options]\ntema = 'oscuro'\n");
        backup.exe = std::move(exe);
        // The clock stands still and the backup is dated back instead: 2 * kHour puts savedAt
        // 7,200,000 ms before now.
        backup.savedAt = clock.now().addMSecs(-ageMs);
        ASSERT_TRUE(store->setString(RemoteSupportService::kBackupKey, backup.toJson()));
        writeFile(optionsFile(), "[options]\nkey = 'del-soporte'\n");
    }
    void restore() { awaitReal(service->restoreWindowsConfigIfIdle()); }
    bool backupKept() const { return store->containsKey(RemoteSupportService::kBackupKey); }
    bool restored() const { return readFile(optionsFile()) == QStringLiteral("[options]\ntema = 'oscuro'\n"); }

    static constexpr qint64 kHour = 3'600'000;
};

TEST_F(RemoteSupportRestoreTest, ARunningToolKeepsItsOptionsUntilThreeHoursHavePassed) {
    fakePlatform->running.insert(kExe);
    backUp(2 * kHour);
    restore();
    EXPECT_TRUE(backupKept());
    EXPECT_FALSE(restored());
    EXPECT_TRUE(fakePlatform->ended.isEmpty());

    // This replaces the first backup under the same key. The program is still in the running set,
    // so one second past three hours is what lets the service end it and restore.
    backUp(3 * kHour + 1000);
    restore();
    EXPECT_EQ(fakePlatform->ended, QStringList{kExe});
    EXPECT_TRUE(restored());
    EXPECT_FALSE(backupKept());
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("Configuración original de RustDesk restaurada")));
}

TEST_F(RemoteSupportRestoreTest, WhatIsRestoredAndWhatWaits) {
    struct Case {
        const char* name;
        qint64 age;
        bool existed;
        std::optional<QString> exe;
        bool noFolder, listFails;
        bool kept;
        bool fileLeft;  // the options file still exists
    };
    // Without a program name there is no process to look for, so age decides: one hour waits, four
    // hours restores. A missing folder keeps the backup even at four hours.
    const Case cases[] = {
        {"tool no longer runs", kHour, true, kExe, false, false, false, true},
        {"file did not exist", kHour, false, kExe, false, false, false, false},
        {"fallback change, young", kHour, true, std::nullopt, false, false, true, true},
        {"fallback change, old", 4 * kHour, true, std::nullopt, false, false, false, true},
        {"no configuration folder", 4 * kHour, true, kExe, true, false, true, true},
        {"process list fails", kHour, true, kExe, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalLogService::clearLogs();
        fakePlatform->folder = configFolder();
        backUp(c.age, c.existed, c.exe);
        fakePlatform->folder = c.noFolder ? QString() : configFolder();
        fakePlatform->listFails = c.listFails;
        restore();
        EXPECT_EQ(backupKept(), c.kept);
        // When no file existed before, restoring means deleting the one support wrote.
        EXPECT_EQ(QFile::exists(optionsFile()), c.fileLeft);
        if (!c.kept && c.existed) {
            EXPECT_TRUE(restored());
        }
        // A failed process list is logged, while a missing folder waits silently.
        EXPECT_EQ(LocalLogService::readLogs().contains(QStringLiteral("No se pudo restaurar")), c.listFails);
        (void)store->remove(RemoteSupportService::kBackupKey);
    }
}

TEST_F(RemoteSupportRestoreTest, ADamagedBackupStaysAndIsLogged) {
    ASSERT_TRUE(store->setString(RemoteSupportService::kBackupKey, QStringLiteral("{\"existed\":\"sí\"}")));
    restore();
    EXPECT_TRUE(backupKept());
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("No se pudo restaurar")));
}

TEST_F(RemoteSupportRestoreTest, TheRestoreWaitsForAPreparationToEnd) {
    ManualTimers manual;
    timers = &manual;
    // The fixture has already started once; starting again after the swap puts the service on the
    // manual timers.
    start(false);  // recorded processes: the ID comes when the test says
    fakeProcesses->nextRun = {true, false, 0, "sin id"};
    publish(toolObject(R"({"host":"soporte.example","key":")" + RustDeskConfig::kBuiltInKey.toUtf8() + "\"}"));
    const RustDeskConfig config = loadConfig();
    writeFile(optionsFile(), "[options]\ntema = 'oscuro'\n");

    std::optional<QString> id;
    bool waited = false;
    // The lambdas outlive their tasks: a coroutine's captures live in the lambda.
    auto prepare = [&]() -> QCoro::Task<void> { id = co_await service->prepareWindows(config); };
    auto preparation = prepare();
    // The restore must be requested while the preparation is still looking for an ID, so the test
    // first waits for the tool to be started.
    ASSERT_TRUE(test_support::processUntil([&] { return service->startedTool().has_value(); }, 20s));
    auto restoreNow = [&]() -> QCoro::Task<void> {
        co_await service->restoreWindowsConfigIfIdle();
        waited = true;
    };
    auto restoring = restoreNow();
    // The condition is never true, so this runs the event loop for the full 200 ms and gives a
    // restore that does not wait the time to show itself.
    test_support::processUntil([] { return false; }, 200ms);
    EXPECT_FALSE(waited);
    EXPECT_TRUE(readFile(optionsFile()).contains(QStringLiteral("approve-mode = 'click'")));

    // The answer has to change before the timer advances, because the next attempt reads it.
    fakeProcesses->nextRun.output = "123456789";
    manual.advance(1s);
    ASSERT_TRUE(test_support::processUntil([&] { return waited && id; }));
    EXPECT_EQ(*id, QStringLiteral("123456789"));
    // The tool does not run in this test, so the user's file comes back at once.
    EXPECT_TRUE(restored());
    awaitReal(service->minimizeWindowsRustDesk());
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("No se pudo minimizar RustDesk")));
}

// No tool has been started here, so no line about minimising appears; the test above gets one
// after a preparation.
TEST_F(RemoteSupportRestoreTest, MinimisingIsOnlyALogLineHere) {
    awaitReal(service->minimizeWindowsRustDesk());
    EXPECT_FALSE(LocalLogService::readLogs().contains(QStringLiteral("minimizar")));
}

}  // namespace
