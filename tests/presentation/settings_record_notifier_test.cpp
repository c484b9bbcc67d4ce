/*
 * Checks how a notifier loads and saves one stored record, and how a coroutine waits for that
 * record to arrive. The first tests run the notifier over an in-memory row that can refuse reads
 * or writes, and compare the returned result, the published states and the log lines. They show
 * that a failed save keeps the last good record inside the error state, while a failed first read
 * has none to keep. The last test runs the wait on manual time and ends it once with data and once
 * with an error.
 */
#include "presentation/providers/settings/settings_record_notifier.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "support/drive_task.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

namespace {

struct Record {
    QString printer;
    bool operator==(const Record&) const = default;
};

// A stored row that can be made to refuse reads and writes.
struct Row {
    Record stored{"Ninguna"};
    bool failReads = false;
    bool failWrites = false;
    Record load() const {
        if (failReads) throw std::runtime_error("database is locked");
        return stored;
    }
    void save(const Record& record) {
        // Throws before the assignment, so a refused write leaves the stored record as it was.
        if (failWrites) throw std::runtime_error("disk I/O error");
        stored = record;
    }
};

class SettingsRecordNotifierTest : public ::testing::Test {
protected:
    // The callbacks use the row and the log, which are declared further down and don't exist yet
    // at this point. That works because construction leaves the notifier loading and calls none of
    // them.
    SettingsRecordNotifier<Record> notifier{[this] { return row.load(); }, [this](const Record& r) { row.save(r); },
                                            "configuración de impresión",
                                            [this](const QString& m, const QString& e) { log << m + " | " + e; }};
    QStringList published() const { return publications; }
    // Lists the states published from this call on, so a test that isn't interested in the first
    // load calls it after reload(). An error shows the record it still holds, as "error:Ninguna",
    // or "error:-" when there is none.
    void record() {
        QObject::connect(&notifier, &NotifierBase::changed, [this] {
            const auto& state = notifier.state();
            const QString value = state.value() ? state.value()->printer : QString("-");
            publications << (state.isError() ? "error:" + value : state.isData() ? "data:" + value : "loading");
        });
    }
    Row row;
    QStringList log;
    QStringList publications;
};

}  // namespace

TEST_F(SettingsRecordNotifierTest, LoadsThenPublishesOnlyWhatWasStored) {
    record();
    EXPECT_TRUE(notifier.state().isLoading());
    ASSERT_TRUE(notifier.reload().ok());
    ASSERT_TRUE(notifier.save({"EPSON"}).ok());
    EXPECT_EQ(row.stored.printer, "EPSON");
    // Exactly two states: neither the reload nor the save goes through loading on its way.
    EXPECT_EQ(published(), (QStringList{"data:Ninguna", "data:EPSON"}));
    EXPECT_TRUE(log.isEmpty());
}

// The failure is visible in three places: the returned result, one log line and an error state
// that still carries "Ninguna", the record the row really holds.
TEST_F(SettingsRecordNotifierTest, AFailedSaveIsReportedLoggedAndKeepsTheLastGoodRecord) {
    notifier.reload();
    record();
    row.failWrites = true;
    const Result<void> failed = notifier.save({"EPSON"});
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "disk I/O error");
    EXPECT_EQ(row.stored.printer, "Ninguna");
    EXPECT_EQ(log, QStringList{"❌ [Ajustes] No se pudo guardar la configuración de impresión | disk I/O error"});

    // The next save works from there and brings the data form back.
    row.failWrites = false;
    ASSERT_TRUE(notifier.save({"Sunmi"}).ok());
    EXPECT_EQ(published(), (QStringList{"error:Ninguna", "data:Sunmi"}));
}

TEST_F(SettingsRecordNotifierTest, AFailedFirstReadHasNoRecordToKeep) {
    row.failReads = true;
    record();
    EXPECT_FALSE(notifier.reload().ok());
    // The record is a pointer, null when nothing was ever read, so callers must test it even
    // outside loading.
    EXPECT_EQ(notifier.state().value(), nullptr);
    EXPECT_EQ(notifier.state().error(), "database is locked");
    EXPECT_EQ(published(), QStringList{"error:-"});
    EXPECT_EQ(log.size(), 1);
}

using State = AsyncValue<Record>;

// Takes both arguments by reference, so they must outlive the coroutine. The result stays empty
// until the wait is over, which is how the test tells waiting from finished.
QCoro::Task<void> waitInto(StateHolder<State>& notifier, std::optional<State>& seen) {
    seen = co_await recordLoaded(notifier);
}

TEST(SettingsRecordWait, WaitsWhileLoadingAndEndsOnDataOrError) {
    ManualTimers timers;
    for (const State& outcome : {State::data({"EPSON"}), State::error("database is locked")}) {
        StateHolder<State> notifier(State::loading());
        EXPECT_EQ(loadedRecord(notifier), nullptr);
        std::optional<State> seen;
        auto waiting = waitInto(notifier, seen);
        QCoreApplication::processEvents();
        EXPECT_FALSE(seen);
        // The state changes after 50 ms of manual time, when the wait is already under way, so it
        // has to be woken by the change. The one-second limit stops a wait that never ends from
        // hanging the test.
        timers.singleShot(std::chrono::milliseconds(50), [&] { notifier.set(outcome); });
        test_support::advanceUntil(
            timers, [&] { return seen.has_value(); }, std::chrono::seconds(1));
        ASSERT_TRUE(seen);
        EXPECT_EQ(*seen, outcome);
        // The error here has no record, so loadedRecord() gives null as it does while loading; the
        // data state alone yields a pointer.
        EXPECT_EQ(loadedRecord(notifier) != nullptr, outcome.isData());
    }
}
