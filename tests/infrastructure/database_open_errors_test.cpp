// A database file that cannot be used is refused at the start with a Spanish
// text that says what is wrong and where, SQLite's own text as the detail,
// and the file is left exactly as it was.

#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/database/app_database/database_open_error.h"
#include "infrastructure/database/app_database/sqlite_file_header.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

namespace {

// A digest stands in for the content, so a failed comparison prints 32 bytes and not a whole
// database. A path that cannot be opened as a file, such as a directory, gives an empty array; an
// empty file gives the digest of no bytes, so the two stay distinct.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// The default value means the open succeeded. Only a DatabaseOpenError fills problem, path and
// detail; another std::exception sets failed and text alone, so a comparison with an expected
// problem then fails with that text shown.
struct Outcome {
    bool failed = false;
    QString problem;
    QString path;
    QString detail;
    QString text;
};

// Turns an open into a value that can be compared. The database is local to the function, so it is
// gone before the caller looks at the file or opens it again.
Outcome openAt(const QString& path) {
    Outcome outcome;
    try {
        AppDatabase database(AppDatabaseConnection::atPath(path));
        testing::internal::CaptureStdout();
        // GoogleTest allows one capture of standard output at a time, so it has to be ended on the
        // failing path as well before the exception travels on. Left open, it would abort the next
        // call that starts a capture.
        try {
            database.connection();
        } catch (...) {
            testing::internal::GetCapturedStdout();
            throw;
        }
        testing::internal::GetCapturedStdout();
    } catch (const DatabaseOpenError& error) {
        outcome = {true, error.problem(), error.path(), error.detail(), exceptionMessage(error)};
    } catch (const std::exception& error) {
        outcome = {true, {}, {}, {}, exceptionMessage(error)};
    }
    return outcome;
}

// The open as another user who may read the file but not write it; root
// may write anything, so it takes the place of "nobody" for this.
Outcome openAsReader(const QString& path) {
    // An ordinary user is bound by the permission bits, so taking away the write bit is enough; it
    // is given back once the open has been tried.
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(path).constData(), 0444);
        const Outcome outcome = openAt(path);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        return outcome;
    }
    // Giving up root cannot be undone within a process, so a child does it and sends its result
    // back through this pipe.
    int pipe[2];
    // The default Outcome has failed == false, so a pipe that cannot be made fails the caller's
    // assertion and does not pass for a refusal.
    if (::pipe(pipe) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // The group goes first: once the user is no longer root, setgid would be refused. The
        // child leaves through _exit, so it does not run the exit handlers it inherited from the
        // test program. Its status is 0 for a refused open, 1 for one that succeeded, 2 when the
        // ids could not be changed and 3 when the pipe could not be written.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const Outcome outcome = openAt(path);
        // One line for the problem and the rest for the detail, to be split again by the parent.
        const QByteArray text = (outcome.problem + u'\n' + outcome.detail).toUtf8();
        if (::write(pipe[1], text.constData(), size_t(text.size())) < 0) ::_exit(3);
        ::_exit(outcome.failed ? 0 : 1);
    }
    ::close(pipe[1]);
    QByteArray text;
    char buffer[512];
    // Reads until end of file, which arrives only when every write end is closed; that is why the
    // parent closes its own copy first. Reading comes before waitpid so that a child with more
    // text than the pipe holds cannot block while the parent waits for it.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof(buffer))) > 0;) text.append(buffer, n);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // value() gives an empty string for a missing part, so a child that died without writing does
    // not cause an index out of range. Of a detail with several lines only the first is kept.
    const QStringList parts = QString::fromUtf8(text).split(u'\n');
    // A child ended by a signal counts as not failed, like one with a status other than 0. The
    // path is the argument itself and text stays empty, since neither passes through the pipe.
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, parts.value(0), path, parts.value(1), {}};
}

class DatabaseOpenErrors : public ::testing::Test {
public:
    DatabaseOpenErrors() {
        // Readable by any user, for the case of a reader that may not write.
        ::chmod(QFile::encodeName(_dir.path()).constData(), 0755);
    }
    QString file() const { return _dir.filePath(QStringLiteral("app_database.sqlite")); }

    // A whole database of version 74, closed.
    void writeGoodFile() const {
        // With no file at the path the open is a first start and creates one. ASSERT leaves only
        // this function, not the test that called it.
        ASSERT_FALSE(openAt(file()).failed);
        ::chmod(QFile::encodeName(file()).constData(), 0644);
    }

private:
    // Outside the test's own temporary folder, which another user may not enter.
    QTemporaryDir _dir{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/pelmaro-open-XXXXXX")
                                                                 : QStringLiteral("/tmp/pelmaro-open-XXXXXX")};
};

}  // namespace

TEST_F(DatabaseOpenErrors, EachDamageIsToldInSpanishAndTheFileIsLeftAlone) {
    struct Case {
        const char* name;
        // Puts the file in its damaged state; it takes the fixture as an argument because the
        // table of cases is built without capturing it.
        std::function<void(const DatabaseOpenErrors&)> make;
        QString problem;
        bool asReader = false;
    };
    const Case cases[] = {
        {"truncated",
         [](const DatabaseOpenErrors& t) {
             // The front of the file survives the cut, header included, so it still looks like
             // SQLite but lacks pages the header counts.
             t.writeGoodFile();
             QFile f(t.file());
             ASSERT_TRUE(f.resize(f.size() / 3));
         },
         DatabaseOpenProblem::damaged},
        {"random bytes",
         [](const DatabaseOpenErrors& t) {
             QFile f(t.file());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             QByteArray bytes(16384, '\0');
             // The fixed seed gives the same bytes in each run, so a failure can be repeated.
             QRandomGenerator generator(7);
             for (char& byte : bytes) byte = char(generator.bounded(256));
             f.write(bytes);
         },
         DatabaseOpenProblem::damaged},
        {"text",
         [](const DatabaseOpenErrors& t) {
             QFile f(t.file());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // The 16 bytes repeated 300 times make 4800, well past the size of a SQLite header,
             // so the refusal is not due to a short file.
             f.write(QByteArray("id;nombre\n1;Pan\n").repeated(300));
         },
         DatabaseOpenProblem::damaged},
        {"directory", [](const DatabaseOpenErrors& t) { ASSERT_TRUE(QDir().mkpath(t.file())); },
         DatabaseOpenProblem::folder},
        {"read-only file", [](const DatabaseOpenErrors& t) { t.writeGoodFile(); }, DatabaseOpenProblem::readOnly, true},
        // Something emptied it: no new shop is seeded over the loss.
        {"empty file",
         [](const DatabaseOpenErrors& t) {
             t.writeGoodFile();
             QFile f(t.file());
             ASSERT_TRUE(f.resize(0));
         },
         DatabaseOpenProblem::empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory case leaves a folder at this path, which QFile::remove cannot delete. The
        // -wal and -shm files go too, because SQLite would pair leftovers of one case with the
        // next case's file.
        QDir(file()).removeRecursively();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file() + suffix);
        c.make(*this);
        // Taken after the damage: what must stay unchanged is the damaged file, not the good one
        // it was made from.
        const QByteArray before = contentOf(file());

        const Outcome outcome = c.asReader ? openAsReader(file()) : openAt(file());
        ASSERT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.problem, c.problem) << outcome.text.toStdString();
        EXPECT_EQ(outcome.path, file());
        if (!c.asReader) {
            // What to do next closes every text the start-up screen shows.
            EXPECT_TRUE(
                outcome.text.endsWith(QStringLiteral("\n\nQué hacer: ") + DatabaseOpenProblem::nextStep(c.problem)))
                << outcome.text.toStdString();
            EXPECT_TRUE(outcome.text.contains(file())) << outcome.text.toStdString();
        }
        if (c.problem == DatabaseOpenProblem::damaged) {
            EXPECT_FALSE(outcome.detail.isEmpty());  // SQLite's own words
            EXPECT_TRUE(outcome.text.startsWith(c.problem + QStringLiteral("\nArchivo: ") + file() +
                                                QStringLiteral("\nDetalle: ")))
                << outcome.text.toStdString();
        }
        EXPECT_EQ(contentOf(file()), before);
    }
}

// Never stamped back to 74: the newer program would upgrade its own file
// again over data it already holds.
TEST_F(DatabaseOpenErrors, AFileOfANewerProgramOpensAsItIsWithAWarning) {
    writeGoodFile();
    {
        // A plain connection changes only the version number, and its block closes it before
        // AppDatabase opens the file.
        SqliteConnection db(file());
        db.execute(QStringLiteral("PRAGMA user_version = 999"));
    }
    QStringList logged;
    // setTarget hands back the earlier target. It must be restored before logged goes out of
    // scope, since the lambda holds a reference to it.
    LogTarget previous = LogSink::setTarget([&](const LogEntry& entry) { logged << entry.message; });
    {
        AppDatabase database(AppDatabaseConnection::atPath(file()));
        testing::internal::CaptureStdout();
        database.connection();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(database.newerFileVersion(), 999);
    }
    LogSink::setTarget(std::move(previous));
    // Read through a plain connection, so that the number comes from the file and not from what
    // AppDatabase remembers.
    SqliteConnection db(file());
    EXPECT_EQ(DatabaseFixture::number(db, "PRAGMA user_version"), 999);
    // An assertion and not an expectation, because the lines below index the first entry.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("⚠️ [DB] "))) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(QStringLiteral("999")));
    EXPECT_TRUE(logged[0].contains(QStringLiteral("74")));
}

TEST_F(DatabaseOpenErrors, AMissingFileIsAFirstStartAndAStaleHalfCreatedOneIsLeftBehind) {
    // A first start killed before SQLite wrote its first page.
    QFile stale(file() + QStringLiteral(".nuevo"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    const Outcome outcome = openAt(file());
    EXPECT_FALSE(outcome.failed) << outcome.text.toStdString();
    // The leftover under the .nuevo name neither blocks the first start nor survives it.
    EXPECT_FALSE(QFile::exists(file() + QStringLiteral(".nuevo")));
    SqliteConnection db(file());
    EXPECT_EQ(DatabaseFixture::number(db, "PRAGMA user_version"), 74);
    EXPECT_GE(DatabaseFixture::number(db, "SELECT count(*) FROM users"), 1);
}

TEST(SqliteFileHeader, TellsAFileShorterThanItsHeaderDeclares) {
    // "SQLite format 3", page size, change counter, page count, valid-for.
    auto header = [](quint16 pageSize, quint32 pages, quint32 counter, quint32 validFor) {
        // Builds just the header fields the check reads and leaves the other bytes zero.
        QByteArray bytes(SqliteFileHeader::kSize, '\0');
        bytes.replace(0, 16, QByteArray("SQLite format 3\0", 16));
        auto put = [&](int at, quint32 value, int count) {
            // SQLite stores these numbers with the high byte first, so the loop fills from the
            // last byte back. For put(16, 4096, 2), 4096 is 0x1000: byte 17 gets 0x00, then byte
            // 16 gets 0x10.
            for (int i = count - 1; i >= 0; --i, value >>= 8) bytes[at + i] = char(value & 0xff);
        };
        put(16, pageSize, 2);
        put(24, counter, 4);
        put(28, pages, 4);
        put(92, validFor, 4);
        return bytes;
    };
    struct Case {
        const char* name;
        QByteArray header;
        qint64 fileSize;
        bool tooShort;
    };
    // The declared length is page size times page count: 4096 * 10 = 40960, so 40959 is too short
    // while 50000 is accepted. A stored page size of 1 means 65536, so two pages need 131072
    // bytes. The count is believed only when the change counter equals valid-for; 3 against 2
    // makes it stale. A size that is no power of two, a count of zero, a foreign signature or a
    // cut header gives no verdict, even where the file is tiny.
    const Case cases[] = {
        {"whole", header(4096, 10, 3, 3), 40960, false},
        {"longer", header(4096, 10, 3, 3), 50000, false},
        {"one byte short", header(4096, 10, 3, 3), 40959, true},
        {"64 KiB pages", header(1, 2, 3, 3), 65536, true},
        {"stale page count", header(4096, 10, 3, 2), 4096, false},
        {"odd page size", header(1000, 10, 3, 3), 4096, false},
        {"no page count", header(4096, 0, 3, 3), 4096, false},
        {"not SQLite", QByteArray(SqliteFileHeader::kSize, 'x'), 10, false},
        {"cut header", header(4096, 10, 3, 3).left(60), 60, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqliteFileHeader::shortFile(c.header, c.fileSize).has_value(), c.tooShort) << c.name;
}
