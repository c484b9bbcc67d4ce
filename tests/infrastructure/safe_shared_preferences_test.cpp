/*
 * Checks how the preference store opens, repairs and saves its JSON file. The fixture gives each
 * guard a temporary folder, a fixed clock, a list that collects the log, and real file operations
 * that can be made to fail. A guard opens its store once and hands out the same one afterwards, so
 * the tests make a second guard whenever they need to see what the file really holds. Damaged
 * contents are repaired and logged, whereas a failed read or write goes back to the caller and
 * leaves the file as it was.
 */
#include "infrastructure/services/safe_shared_preferences.h"
#include "core/clock.h"
#include "support/qstring_printer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Real files, with failures switched on where a test needs them.
class ScriptedFiles final : public PreferenceFiles {
public:
    bool exists(const QString& path) const override {
        ++operations;
        return PreferenceFiles::system().exists(path);
    }
    Result<QByteArray> read(const QString& path) const override {
        ++operations;
        if (refuseRead) return Result<QByteArray>::failure(QStringLiteral("Permiso denegado"));
        return PreferenceFiles::system().read(path);
    }
    bool rename(const QString& from, const QString& to) override {
        ++operations;
        // When locked, the real rename is not even tried, so the file stays in place and the
        // repair has to fall back on emptying it.
        return !lockedFile && PreferenceFiles::system().rename(from, to);
    }
    // No switch affects this call, so emptying still works when renaming does not.
    Result<void> empty(const QString& path) override {
        ++operations;
        return PreferenceFiles::system().empty(path);
    }
    Result<void> write(const QString& path, const QByteArray& bytes) override {
        ++operations;
        // Fails before touching the disk, so the file keeps its earlier contents.
        if (diskFull) return Result<void>::failure(QStringLiteral("No queda espacio en el disco"));
        return PreferenceFiles::system().write(path, bytes);
    }

    bool refuseRead = false;
    bool lockedFile = false;
    bool diskFull = false;
    // Counts refused calls too. It is mutable because exists and read are const.
    mutable int operations = 0;
};

struct Entry {
    QString message;
    QString error;
};

class SafeSharedPreferencesTest : public ::testing::Test {
protected:
    // Each call gives a guard that has opened nothing yet, which is how the tests play the next
    // run of the program. It works on the fixture's own files object, so a switch changed later
    // still takes effect.
    SafeSharedPreferences guard() {
        return SafeSharedPreferences({[this] { return folder.path(); }, files, clock,
                                      [this](const QString& message, const QString& error) {
                                          log.push_back({message, error});
                                      }});
    }
    QString storePath() const { return folder.path() + "/shared_preferences.json"; }
    // Writes the bytes directly, past the store, so a test can plant contents the store would not
    // write itself. The file is closed on return, before any guard reads it.
    void writeStoreFile(const QByteArray& bytes) {
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList messages() const {
        QStringList texts;
        for (const Entry& entry : log) texts << entry.message;
        return texts;
    }

    QTemporaryDir folder;
    ScriptedFiles files;
    // Fixed, because the milliseconds become part of the name of a file set aside.
    ManualClock clock{QDateTime::fromMSecsSinceEpoch(1704483900123)};
    std::vector<Entry> log;
};

}  // namespace

TEST_F(SafeSharedPreferencesTest, ADamagedFileIsSetAsideAndAnEmptyStoreOpens) {
    // The text breaks off after a comma, as a half-written file would, and is 17 bytes long; the
    // size check below relies on that number.
    writeStoreFile("{\"pending\": [\"a\",");
    auto prefs = guard();
    const auto store = prefs.open();
    ASSERT_TRUE(store.ok()) << store.error().toStdString();
    EXPECT_THAT(store.value()->keys(), IsEmpty());

    const QString aside = storePath() + ".1704483900123.corrupt";
    EXPECT_TRUE(QFile::exists(aside));
    EXPECT_EQ(QFile(aside).size(), 17);  // the damaged text itself
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].message, "⚠️ [Prefs] shared_preferences.json corrupto — se aparta y se recrea");
    // The first entry carries the reason the file could not be read, and the second says where it
    // went.
    EXPECT_FALSE(log[0].error.isEmpty());
    EXPECT_EQ(log[1].message, "🧹 [Prefs] Archivo dañado apartado como: " + aside);

    // The fresh store works and is what the next run reads.
    ASSERT_TRUE(store.value()->setBool("repaired", true).ok());
    // A new guard has to read the file, so this shows that the value was saved and not just kept
    // in memory.
    auto nextRun = guard();
    EXPECT_EQ(nextRun.open().value()->getBool("repaired"), true);
}

TEST_F(SafeSharedPreferencesTest, ADamagedFileThatCannotBeMovedIsEmptiedAndTheStoreStillOpens) {
    writeStoreFile("not json at all");
    files.lockedFile = true;
    auto prefs = guard();
    const auto store = prefs.open();
    ASSERT_TRUE(store.ok()) << store.error().toStdString();
    // The file stays under its own name with nothing in it, and no copy is set aside.
    EXPECT_EQ(QFile(storePath()).size(), 0);
    EXPECT_EQ(messages().last(), "🧹 [Prefs] Archivo dañado vaciado: " + storePath());
    EXPECT_EQ(QDir(folder.path()).entryList({"*.corrupt"}).size(), 0);

    // An emptied file opens as an empty store from then on, without more repairs.
    log.clear();
    auto nextRun = guard();
    // Zero bytes count as an empty store and not as damage; otherwise every later start would
    // repair and log again.
    EXPECT_TRUE(nextRun.open().ok());
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SafeSharedPreferencesTest, OtherErrorsReachTheCallerAndNothingIsLogged) {
    writeStoreFile("{}");
    // A file that cannot be read is not known to be damaged, so it must be neither moved nor
    // emptied.
    files.refuseRead = true;
    auto prefs = guard();
    const auto store = prefs.open();
    ASSERT_FALSE(store.ok());
    EXPECT_EQ(store.error(), "Permiso denegado");
    EXPECT_THAT(log, IsEmpty());
    EXPECT_TRUE(QFile::exists(storePath()));

    // The next call tries again.
    files.refuseRead = false;
    // The same guard is used again: a failed open is not remembered, only a successful one.
    EXPECT_TRUE(prefs.open().ok());
}

TEST_F(SafeSharedPreferencesTest, AHealthyStoreIsOpenedOnceWithoutRepairs) {
    writeStoreFile(R"({"dismissed_notification_ids":["low_stock"],"count":3,"name":"Ana","on":false})");
    auto prefs = guard();
    const auto first = prefs.open();
    ASSERT_TRUE(first.ok());
    const int operations = files.operations;
    const auto second = prefs.open();
    // The same pointer and an unchanged operation count show that the second call returns the open
    // store without looking at the disk.
    EXPECT_EQ(second.value(), first.value());
    EXPECT_EQ(files.operations, operations);
    EXPECT_THAT(log, IsEmpty());

    PreferenceStore& store = *first.value();
    EXPECT_EQ(store.getStringList("dismissed_notification_ids"), QStringList{"low_stock"});
    EXPECT_EQ(store.getInt("count"), 3);
    EXPECT_EQ(store.getString("name"), QString("Ana"));
    // A stored false has to differ from a missing key, which would give nullopt.
    EXPECT_EQ(store.getBool("on"), false);
    // A value of another kind reads as absent.
    EXPECT_EQ(store.getString("count"), std::nullopt);
    EXPECT_EQ(store.getStringList("name"), std::nullopt);
}

TEST_F(SafeSharedPreferencesTest, AWriteThatCannotBeSavedSaysSoAndLeavesTheStoreAsTheFileIs) {
    auto prefs = guard();
    PreferenceStore& store = *prefs.open().value();
    ASSERT_TRUE(store.setString("version", "1.5.0").ok());

    files.diskFull = true;
    const Result<void> failed = store.setString("version", "1.5.1");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "No queda espacio en el disco");
    // The failed write must not leave 1.5.1 in memory, or the program would go on with a value
    // that is gone after the next start. A failed remove keeps its key for the same reason.
    EXPECT_EQ(store.getString("version"), QString("1.5.0"));
    EXPECT_FALSE(store.remove("version").ok());
    EXPECT_TRUE(store.containsKey("version"));

    files.diskFull = false;
    ASSERT_TRUE(store.remove("version").ok());
    // Read through a new guard, so the key is shown to be gone from the file as well.
    auto nextRun = guard();
    EXPECT_FALSE(nextRun.open().value()->containsKey("version"));
}
