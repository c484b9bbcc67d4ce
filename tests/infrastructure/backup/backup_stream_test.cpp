// The restore reads its file as a stream: each row is handed over as soon as
// its bytes are read, never more than a chunk ahead; a table's keys are held
// as runs, so that an exported table costs one run however long it is; and
// the progress rises with the bytes read and is whole only once the restore
// has committed.

#include "backup_fixture.h"
#include "infrastructure/domain/repositories/backup/backup_file_reader.h"
#include "infrastructure/domain/repositories/backup/backup_repository.h"
#include "infrastructure/domain/repositories/backup/backup_restore.h"
#include "infrastructure/domain/repositories/backup/key_runs.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace {

using backup_restore::KeyRuns;
using backup_restore::RestoreProgress;
using Stage = RestoreProgress::Stage;

// Records where the device stood when each row was handed over.
class PositionVisitor final : public backup_file::RowVisitor {
public:
    // Only a reference is kept, so the device must outlive the visitor.
    explicit PositionVisitor(const QIODevice& device) : _device(device) {}
    bool beginTable(const std::string&) override { return true; }
    void nullTable() override {}
    // The position is read inside the call, because the scan goes on reading as soon as this
    // returns.
    void row(backup_file::Json& row, std::size_t) override {
        members.push_back(row.size());
        positions.push_back(_device.pos());
    }
    void endTable() override {}

    std::vector<std::size_t> members;
    std::vector<qint64> positions;

private:
    const QIODevice& _device;
};

// A file whose reads fail once `goodBytes` have been given.
class FailingDevice final : public QIODevice {
public:
    // Opens itself, so a test can pass the device straight to the reader.
    FailingDevice(QByteArray bytes, qint64 goodBytes) : _bytes(std::move(bytes)), _good(goodBytes) {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 most) override {
        // The good bytes are all delivered before the error comes. With a limit of 0 the first
        // read already fails.
        if (_given >= _good) {
            setErrorString(QStringLiteral("Error de entrada/salida"));
            return -1;
        }
        // QIODevice may ask for far more than its caller wanted in order to fill its buffer. The
        // middle term keeps even such a large request from passing the point of failure.
        const qint64 n = std::min({most, _good - _given, qint64(_bytes.size()) - _given});
        std::memcpy(data, _bytes.constData() + _given, std::size_t(n));
        _given += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _bytes;
    qint64 _good;
    qint64 _given = 0;
};

TEST(BackupStream, EachRowIsHandedOverAtMostAChunkAfterItsBytes) {
    QByteArray text = R"({"metadata":{"schema_version":74},"data":{"roles":[)";
    std::vector<qint64> rowEnds;
    for (int id = 1; id <= 200; ++id) {
        if (id > 1) text += ',';
        text += R"({"id":)" + QByteArray::number(id) + R"(,"name":"Rol )" + QByteArray::number(id) +
                R"(","description":null})";
        // The offset just past the row's closing brace, which is the earliest position at which
        // the row can be known to be complete.
        rowEnds.push_back(text.size());
    }
    text += "]}}";
    for (const std::size_t chunk : {std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(4096)}) {
        SCOPED_TRACE(chunk);
        QBuffer device(&text);
        device.open(QIODevice::ReadOnly);
        PositionVisitor visitor(device);
        backup_file::scan(device, visitor, {}, chunk);
        ASSERT_EQ(visitor.positions.size(), rowEnds.size());
        for (std::size_t i = 0; i < rowEnds.size(); ++i) {
            EXPECT_GE(visitor.positions[i], rowEnds[i]) << i;
            // The opening text takes 51 bytes and the first row 42, so that row ends at byte 93.
            // With chunks of 64 it is complete after the second read, at 128, which lies between
            // 93 and 93 + 64. Near the end the file's own size is the limit.
            EXPECT_LE(visitor.positions[i], std::min(rowEnds[i] + qint64(chunk), qint64(text.size()))) << i;
            // The null description counts as a member, so it reaches the visitor and isn't
            // dropped.
            EXPECT_EQ(visitor.members[i], 3u) << i;
        }
    }
}

TEST(BackupStream, AFileThatFailsToReadIsRefusedWithItsReason) {
    const QByteArray text = R"({"data":{"roles":[{"id":1,"name":"Rol","description":null}]}})";
    // The failure comes before the first byte, inside the name "data", and inside the row's "name"
    // member. Each time the device's own error must be reported, although the text read so far
    // would also pass for a file cut short.
    for (const qint64 good : {qint64(0), qint64(5), qint64(30)}) {
        SCOPED_TRACE(good);
        FailingDevice device(text, good);
        try {
            backup_restore::check(device, 4);
            ADD_FAILURE() << "accepted";
        } catch (const backup_restore::BackupFileError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("No se pudo leer el archivo de respaldo: Error de entrada/salida"));
        }
    }
}

TEST(BackupStream, KeysAreHeldAsRunsAndAKeyGivenTwiceIsFoundInAnyOrder) {
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
    struct Case {
        const char* name;
        bool twoParts;
        std::vector<KeyRuns::Key> keys;
        std::size_t runs;
        std::optional<KeyRuns::Key> twice;
    };
    // A run goes on while each key is one more than the key before it; anything else starts a new
    // one. So 7, 8, 3, 4, 8, 4 makes four runs: 7-8, 3-4, 8 and 4. Both 8 and 4 occur twice, and
    // twice() gives the smaller. Two-part keys must keep the same first part and count up the
    // second. One-part keys leave the second at 0.
    const Case cases[] = {
        {"an exported table", false, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1, std::nullopt},
        {"ids with gaps", false, {{1, 0}, {2, 0}, {5, 0}, {6, 0}, {9, 0}}, 3, std::nullopt},
        {"out of order, all new", false, {{5, 0}, {6, 0}, {1, 0}, {2, 0}, {3, 0}}, 2, std::nullopt},
        {"the first row again at the end", false, {{1, 0}, {2, 0}, {3, 0}, {1, 0}}, 2, KeyRuns::Key{1, 0}},
        {"a run inside another",
         false,
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {9, 0}, {2, 0}, {3, 0}},
         3,
         KeyRuns::Key{2, 0}},
        {"the smallest of two repeats", false, {{7, 0}, {8, 0}, {3, 0}, {4, 0}, {8, 0}, {4, 0}}, 4, KeyRuns::Key{4, 0}},
        {"the same key in a row", false, {{3, 0}, {3, 0}}, 2, KeyRuns::Key{3, 0}},
        {"the largest id ends its run",
         false,
         {{kLargest - 1, 0}, {kLargest, 0}, {kLargest, 0}},
         2,
         KeyRuns::Key{kLargest, 0}},
        {"two-part keys count up the second", true, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}}, 2, std::nullopt},
        {"two-part keys with the same second", true, {{1, 5}, {2, 5}, {3, 5}}, 3, std::nullopt},
        {"a two-part key twice", true, {{1, 1}, {1, 2}, {2, 1}, {1, 2}}, 3, KeyRuns::Key{1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyRuns keys(c.twoParts);
        // Keys go in one by one in the listed order, since the number of runs depends on the order
        // of arrival.
        for (const KeyRuns::Key& key : c.keys) keys.add(key);
        EXPECT_EQ(keys.runs(), c.runs);
        EXPECT_EQ(keys.twice(), c.twice);
    }
}

class RestoreProgressTest : public BackupFixture {
protected:
    QString exported() {
        BackupRepository backup(*database, *worker, clock);
        return await(backup.exportToFolder(folder.path()));
    }
    // Every reading of a restore of `file`, read 128 bytes at a time.
    std::vector<RestoreProgress::Reading> restoreHearing(const QString& file, bool& failed) {
        // Calls the restore directly with a connection of its own, which lets the test set the
        // chunk size and listen to the progress. Only a BackupFileError counts as a refusal;
        // another exception leaves this method and fails the test.
        std::vector<RestoreProgress::Reading> heard;
        RestoreProgress progress([&heard](RestoreProgress::Reading reading) { heard.push_back(reading); });
        QFile device(file);
        EXPECT_TRUE(device.open(QIODevice::ReadOnly));
        auto connection = raw();
        failed = false;
        try {
            backup_restore::restore(*connection, device, &progress, 128);
        } catch (const backup_restore::BackupFileError&) {
            failed = true;
        }
        // The value that can be polled must match the last one announced, or the initial reading
        // if nothing was announced.
        EXPECT_EQ(progress.read(), heard.empty() ? RestoreProgress::Reading{} : heard.back());
        return heard;
    }
};

TEST_F(RestoreProgressTest, ItRisesWithTheBytesReadAndIsWholeOnlyOnceCommitted) {
    // Starts as true, so the assertion below passes only if the helper has really cleared it.
    bool failed = true;
    const std::vector<RestoreProgress::Reading> heard = restoreHearing(exported(), failed);
    ASSERT_FALSE(failed);
    ASSERT_FALSE(heard.empty());
    std::map<Stage, int> readings;
    int lastStage = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(heard[i].started);
        if (i > 0) {
            EXPECT_GE(heard[i].fraction, heard[i - 1].fraction);
        }
        if (i + 1 < heard.size()) {
            // Strictly below 1.0 for every reading but the last, so a listener can take 1.0 as the
            // sign that the restore is done.
            EXPECT_LT(heard[i].fraction, 1.0);
        }
        ++readings[heard[i].stage];
        // Emptying, then the tables' own stages, then the end.
        const int order = heard[i].stage == Stage::emptying ? 0 : heard[i].stage == Stage::finishing ? 2 : 1;
        EXPECT_GE(order, lastStage);
        lastStage = order;
    }
    EXPECT_EQ(heard.back().fraction, 1.0);
    EXPECT_EQ(heard.back().stage, Stage::finishing);
    EXPECT_EQ(readings[Stage::emptying], 27);
    for (const Stage stage : {Stage::inventory, Stage::users, Stage::sales, Stage::settings})
        EXPECT_GE(readings[stage], 1) << int(stage);
    // Each table stage must be heard at least once, and together they must give ten readings or
    // more, so the progress moves while rows are read and doesn't jump from start to end.
    EXPECT_GE(readings[Stage::inventory] + readings[Stage::users] + readings[Stage::sales] + readings[Stage::settings],
              10);
}

TEST_F(RestoreProgressTest, ARefusedFileNeverReachesTheWhole) {
    const QString file = exported();
    const QByteArray bytes = bytesOf(file);
    struct Case {
        const char* name;
        QByteArray from;
        QByteArray to;
        bool referencesChecked;
    };
    // The short user name is refused while its row is being read, so finishing is never reached.
    // The line with invoice 99 is well formed, and its missing invoice is noticed only in the
    // reference check, so the last reading is in the finishing stage but still below 1.0.
    const Case cases[] = {
        {"a row refused as it is read", R"("username": "admin")", R"("username": "ab")", false},
        {"a line of an invoice that is not there", R"("invoiceId": 1)", R"("invoiceId": 99)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit is made on the text and depends on how the export spaces its members. If the
        // pattern weren't there, the file would stay intact and the restore would succeed.
        ASSERT_TRUE(bytes.contains(c.from));
        QFile out(folder.filePath(QStringLiteral("refused.json")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Works on a copy, as replace() changes the array in place and the next case needs the
        // original bytes.
        out.write(QByteArray(bytes).replace(c.from, c.to));
        out.close();
        bool failed = false;
        const std::vector<RestoreProgress::Reading> heard = restoreHearing(out.fileName(), failed);
        EXPECT_TRUE(failed);
        ASSERT_FALSE(heard.empty());
        EXPECT_LT(heard.back().fraction, 1.0);
        EXPECT_EQ(heard.back().stage == Stage::finishing, c.referencesChecked);
    }
}

}  // namespace
