/*
 * Checks the recorder that turns frame timings into one text row a minute. Tests hand frames
 * straight to the listener it registered and move manual timers, or ask for a row directly, then
 * read the log file back as lines. The clock, the memory figure and the system names are fixed, so
 * whole rows can be compared. The remaining tests cover the route shown in a row, the separate
 * line for a freeze, the moving aside of a large log and a run without a folder.
 */
#include "infrastructure/services/perf/perf_log_recorder.h"
#include "core/manual_timers.h"
#include "support/qstring_printer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Stands in for the source of frames by keeping the listener, which a test calls itself. It stays
// empty if the recorder never registers, and the last test relies on that.
class HeldFrames final : public FrameTimingSource {
public:
    void setListener(Listener next) override { listener = std::move(next); }
    Listener listener;
};

// Builds the five timestamps from durations in microseconds, starting at 1000. For 20000 in total,
// 4000 of build and 3000 of raster they are 1000, 1000, 5000, 18000 and 21000: build is the third
// less the second, raster the last less the fourth.
FrameTiming frame(qint64 totalUs, qint64 buildUs = 0, qint64 rasterUs = 0) {
    return {1000, 1000, 1000 + buildUs, 1000 + totalUs - rasterUs, 1000 + totalUs};
}

class PerfLogTest : public ::testing::Test {
protected:
    PerfLogRecorder::Setup setup(std::function<QString()> where = {}) {
        if (!where) where = [this] { return folder.path(); };
        // 157286400 bytes are 150 times 1024 times 1024, the 150 that ends each expected row.
        return {std::move(where), clock, timers, frames, [] { return qint64(157'286'400); }, "linux", "Debian 12", 4};
    }
    QString logPath() const { return folder.path() + "/perf_log.txt"; }
    QStringList lines() const {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QString text = QString::fromUtf8(file.readAll());
        // Without this the final newline would give an empty last line and upset the counts and
        // the lookups of the last row.
        if (text.endsWith(u'\n')) text.chop(1);
        return text.split(u'\n');
    }
    void makeFile(const QString& path, qint64 size) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }

    QTemporaryDir folder;
    ManualClock clock{QDateTime(QDate(2024, 1, 5), QTime(8, 3, 9))};
    // Bound to the clock, so advancing the timers also moves the time that rows show. Advancing
    // the clock alone fires no timer.
    ManualTimers timers{&clock};
    HeldFrames frames;
    QString route;
};

}  // namespace

TEST_F(PerfLogTest, StartWritesTheHeadersOnceAndRowsComeEveryMinute) {
    PerfLogRecorder log(setup());
    log.start([this] { return std::optional<QString>(route); }, QString("1.5.1+42"));
    // A second start must change nothing: neither another header nor this route may appear.
    log.start([] { return std::optional<QString>("/otra"); });
    EXPECT_EQ(log.file(), logPath());
    EXPECT_THAT(lines(),
                ElementsAre("==== Sesión 2024-01-05 08:03:09 · Tolvano 1.5.1+42 · linux Debian 12 · 4 núcleos ====",
                            "hora  pantalla  cuadros  prom_ms  p95_ms  max_ms  build_ms  raster_ms  tirones>16  "
                            "tirones>50  congel>200  memoria_MB"));

    timers.advance(59s);
    EXPECT_EQ(lines().size(), 2);
    // An interval without frames still gets a row, with dashes for the times and zeros for the
    // counts. The empty route gives a question mark because none was known before.
    timers.advance(1s);  // no frames and no route known yet
    route = "/ventas";
    frames.listener({frame(20'000, 4'000, 3'000)});
    timers.advance(60s);
    route.clear();  // no answer: the last known route stays
    // The mean is 116701 / 3 microseconds, shown as 38.9. A frame of 16.7 ms is not yet a stutter,
    // and one of exactly 50 ms counts only in the first column, while 50.001 ms counts in both: 2
    // and 1.
    frames.listener({frame(16'700), frame(50'000), frame(50'001)});
    timers.advance(60s);

    const QStringList rows = lines().mid(2);
    EXPECT_THAT(rows, ElementsAre("2024-01-05 08:04:09  ?  0  -  -  -  -  -  0  0  0  150",
                                  "2024-01-05 08:05:09  /ventas  1  20.0  20.0  20.0  4.0  3.0  1  0  0  150",
                                  "2024-01-05 08:06:09  /ventas  3  38.9  50.0  50.0  0.0  0.0  2  1  0  150"));
}

TEST_F(PerfLogTest, AVersionlessHeaderKeepsItsSeparators) {
    PerfLogRecorder log(setup());
    // An empty route function is accepted as well; the log starts without it.
    log.start({});
    EXPECT_THAT(lines().front().toStdString(), HasSubstr(" · Tolvano  · linux"));
}

TEST_F(PerfLogTest, ThePercentileIsTheElementNearestTo95PercentOfTheSortedFrames) {
    struct Case {
        int frames;
        int expectedIndex;
    };
    // With totals of 1, 2, 3 ms and so on, the value at an index is the index plus one. So 100
    // frames must show 95.0 and 21 frames 20.0.
    for (const Case c : {Case{100, 94}, Case{21, 19}, Case{1, 0}, Case{2, 1}}) {
        // Each round needs a fresh file and a new recorder, whose listener takes the place of the
        // one before.
        QFile::remove(logPath());
        PerfLogRecorder log(setup());
        log.start({});
        QList<FrameTiming> batch;
        // Totals 1 ms, 2 ms, ... given in descending order: the row sorts them.
        for (int i = c.frames; i >= 1; --i) batch << frame(i * 1000);
        frames.listener(batch);
        log.writeMinute();
        // Columns are two spaces apart and the date and time only one, so the timestamp stays
        // whole as field 0. The count is then field 2, the percentile field 4 and the maximum
        // field 5.
        const QStringList fields = lines().last().split("  ");
        EXPECT_EQ(fields.at(2), QString::number(c.frames));
        EXPECT_EQ(fields.at(4), QString::number(c.expectedIndex + 1) + ".0") << c.frames << " frames";
        EXPECT_EQ(fields.at(5), QString::number(c.frames) + ".0");
    }
}

TEST_F(PerfLogTest, AFreezeGetsItsOwnLineAheadOfTheMinuteRow) {
    PerfLogRecorder log(setup());
    route = "/caja";
    log.start([this] { return std::optional<QString>(route); });
    // Moves the time by 12 seconds without firing the minute timer, so the freeze is stamped
    // 08:03:21 and the row, a full minute later, 08:04:21.
    clock.advance(12'000);
    // Only a frame above 200 ms is a freeze, so the second one gets no line. Both still enter the
    // row: the mean is 225 ms, and the build mean is 240 / 2 = 120.
    frames.listener({frame(250'000, 240'000, 5'000), frame(200'000)});
    timers.advance(60s);
    const QStringList rows = lines().mid(2);
    EXPECT_THAT(rows,
                ElementsAre("2024-01-05 08:03:21  ⚠️ CONGELAMIENTO 250 ms en /caja (build 240 ms, raster 5 ms)",
                            "2024-01-05 08:04:21  /caja  2  225.0  250.0  250.0  120.0  2.5  2  2  1  150"));
}

TEST_F(PerfLogTest, AThrowingRouteFunctionGivesTheLastKnownRoute) {
    PerfLogRecorder log(setup());
    bool fail = false;
    log.start([&]() -> std::optional<QString> {
        if (fail) throw std::runtime_error("sin enrutador");
        return QString("/inicio");
    });
    // This row teaches the recorder the route that the next one must fall back on.
    log.writeMinute();
    fail = true;
    log.writeMinute();
    EXPECT_THAT(lines().mid(2).join("\n").toStdString(), HasSubstr("/inicio  0"));
    EXPECT_EQ(lines().last().split("  ").at(1), "/inicio");
}

TEST_F(PerfLogTest, ALargeLogIsMovedAsideAtStartAndAfterAnAppend) {
    const QString old = folder.path() + "/perf_log.old.txt";
    // An older file is already there, so the move has to replace it and not fail on the taken
    // name.
    makeFile(old, 10);
    makeFile(logPath(), PerfLogRecorder::kRotateAboveBytes + 1);
    PerfLogRecorder log(setup());
    log.start({});
    // The big file replaced the older one; the new log starts with its header.
    EXPECT_EQ(QFile(old).size(), PerfLogRecorder::kRotateAboveBytes + 1);
    EXPECT_TRUE(lines().front().startsWith("==== Sesión"));

    // Exactly the limit is not moved at start, but the header appended to it
    // makes it too big, so it moves right after that append.
    makeFile(logPath(), PerfLogRecorder::kRotateAboveBytes);
    PerfLogRecorder second(setup());
    second.start({});
    EXPECT_GT(QFile(old).size(), PerfLogRecorder::kRotateAboveBytes);
    EXPECT_FALSE(QFile::exists(logPath()));
    second.writeMinute();
    // The row after the move starts a new file by itself; the header is not written again.
    EXPECT_EQ(lines().size(), 1);
}

// An empty folder path turns the recorder off altogether: no file, no listener on the frames and
// no timer left pending.
TEST_F(PerfLogTest, WithoutASupportFolderTheRunStaysSilent) {
    PerfLogRecorder log(setup([] { return QString(); }));
    log.start({});
    EXPECT_EQ(log.file(), std::nullopt);
    EXPECT_FALSE(frames.listener);
    EXPECT_EQ(timers.pending(), 0);
}
