// The export of the frame-performance log: the rotated part and the current
// log in one file per day in Downloads, and the log opened in place when
// there is no Downloads folder or the file cannot be written.

#include "infrastructure/services/perf/perf_log_export.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Truncates, so a second call in one test replaces the earlier content.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The marker keeps a missing export apart from an export that is empty.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Gives the export a temporary folder with a support and a downloads directory, a fixed day and an
// opener that only records. Tests replace single functions of the setup to bring about a failure.
class PerfLogExportTest : public testing::Test {
protected:
    PerfLogExportTest() {
        QDir(folder.path()).mkpath(QStringLiteral("support"));
        QDir(folder.path()).mkpath(QStringLiteral("Descargas"));
        // The functions capture the fixture and work out their paths when called, so they follow
        // the temporary folder.
        setup.logFile = [this] { return std::optional<QString>(logPath()); };
        setup.downloadsFolder = [this] { return downloads(); };
        setup.today = QDate(2025, 3, 7);
        // Reports success without starting a program; the recorded list shows whether the fallback
        // was taken.
        setup.open = [this](const QUrl& file) {
            opened << file;
            return true;
        };
    }
    QString logPath() const { return folder.filePath(QStringLiteral("support/perf_log.txt")); }
    QString oldPath() const { return folder.filePath(QStringLiteral("support/perf_log.old.txt")); }
    QString downloads() const { return folder.filePath(QStringLiteral("Descargas")); }
    // The date in the name is the day in the setup, so the test does not depend on the real
    // calendar.
    QString target() const { return downloads() + QStringLiteral("/Tolvano_rendimiento_2025-03-07.txt"); }

    QTemporaryDir folder;
    PerfLogExport::Setup setup;
    QList<QUrl> opened;
};

TEST_F(PerfLogExportTest, TheOldPartComesFirstThenTheCurrentLog) {
    struct Case {
        const char* name;
        // No value means that no rotated file exists, which must not stop the export.
        std::optional<QByteArray> old;
        QByteArray expected;
    };
    const Case cases[] = {
        {"with a rotated part", QByteArray("antes\n"), "antes\nahora\n"},
        {"without one", std::nullopt, "ahora\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the rotated part of the case before has to go.
        QFile::remove(oldPath());
        if (c.old) write(oldPath(), *c.old);
        write(logPath(), "ahora\n");
        const PerfLogExport::Outcome outcome = PerfLogExport::run(setup);
        EXPECT_EQ(outcome.message, QStringLiteral("Guardado en Descargas: Tolvano_rendimiento_2025-03-07.txt"));
        EXPECT_EQ(outcome.written, target());
        EXPECT_EQ(read(target()), c.expected);
        // A successful export opens nothing; the message and the written path are its whole
        // result.
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(PerfLogExportTest, ALaterExportOnTheSameDayReplacesTheFile) {
    // Longer than the second text, so writing over it without truncating would leave a visible
    // tail.
    write(logPath(), "primera exportación, bastante más larga\n");
    PerfLogExport::run(setup);
    write(logPath(), "segunda\n");
    PerfLogExport::run(setup);
    EXPECT_EQ(read(target()), "segunda\n");
    // One entry also shows that no temporary or numbered copy is left beside the file.
    EXPECT_EQ(QDir(downloads()).entryList(QDir::Files), QStringList({"Tolvano_rendimiento_2025-03-07.txt"}));
}

// There is no log either when no path is known or when the path is known but nothing was written
// there. Both must end alike, with the message and without opening a missing file.
TEST_F(PerfLogExportTest, NoLogGivesTheMessageAndNothingElse) {
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known);
        if (!known)
            setup.logFile = [] { return std::optional<QString>(); };
        else
            setup.logFile = [this] { return std::optional<QString>(logPath()); };  // not written
        const PerfLogExport::Outcome outcome = PerfLogExport::run(setup);
        EXPECT_EQ(outcome.message, QStringLiteral("Todavía no hay registro de rendimiento."));
        EXPECT_FALSE(outcome.openedInPlace);
        EXPECT_TRUE(opened.isEmpty());
    }
    EXPECT_TRUE(QDir(downloads()).entryList(QDir::Files).isEmpty());
}

TEST_F(PerfLogExportTest, WithoutDownloadsOrWhenTheWriteFailsTheLogOpensInPlace) {
    struct Case {
        const char* name;
        std::function<QString()> downloads;
        // Must come last among the cases: the directory it creates stays in place of the target
        // for the rest of the test.
        bool blockTarget;
    };
    const Case cases[] = {
        {"no folder", [] { return QString(); }, false},
        {"a folder that is not there", [this] { return folder.filePath(QStringLiteral("nada")); }, false},
        {"the file cannot be written", [this] { return downloads(); }, true},
    };
    write(logPath(), "ahora\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list gathers over the cases, and each one expects exactly one opened file.
        opened.clear();
        setup.downloadsFolder = c.downloads;
        // A folder where the file should go: nothing can replace it.
        if (c.blockTarget) {
            ASSERT_TRUE(QDir().mkpath(target()));
        }
        const PerfLogExport::Outcome outcome = PerfLogExport::run(setup);
        // Here the opened log takes the place of a message, so none may be given.
        EXPECT_FALSE(outcome.message);
        EXPECT_TRUE(outcome.openedInPlace);
        EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(logPath())}));
        // The blocking directory is not counted, because the filter lists files only.
        EXPECT_TRUE(QDir(downloads()).entryList(QDir::Files).isEmpty());  // no half file either
    }
}

}  // namespace
