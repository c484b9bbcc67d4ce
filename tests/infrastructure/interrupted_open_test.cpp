// A start killed at any statement of the first open, be it the creation of a
// new file or the upgrade of an old one, leaves a file that the next start
// completes: the same tables, columns, indexes and row counts as an open that
// was never interrupted. Each kill is a SIGKILL sent to a child process from
// a hook on SQLite's statements.

#include "core/app_paths.h"
#include "core/password_hasher.h"
#include "support/database_fixture.h"
#include "support/old_version_schema.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

namespace {

// Where the child counts statements; set before the fork.
int gKillAt = 0;
int gStatements = 0;

int onStatement(unsigned, void*, void*, void*) {
    if (++gStatements == gKillAt) ::kill(::getpid(), SIGKILL);
    return 0;
}

int watchStatements(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

void quietChild() {
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
}

bool openDatabase(const QString& file) {
    try {
        AppDatabase database(AppDatabaseConnection::atPath(file));
        database.connection();
        return true;
    } catch (...) {
        return false;
    }
}

// What a test compares: tables with their stored columns, indexes, row
// counts and the version.
QStringList shape(const QString& file) {
    SqliteConnection db(file);
    QStringList lines;
    const QStringList tables = DatabaseFixture::rows(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    for (const QString& table : tables) {
        lines << QStringLiteral("table ") + table;
        for (const QString& column : DatabaseFixture::rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            lines << QStringLiteral("  ") + column;
        lines << QStringLiteral("  rows ") +
                     QString::number(DatabaseFixture::number(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
    }
    lines << DatabaseFixture::rows(db,
                                   "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' "
                                   "AND name NOT LIKE 'sqlite_%' ORDER BY name");
    lines << QStringLiteral("version ") + QString::number(DatabaseFixture::number(db, "PRAGMA user_version"));
    return lines;
}

void removeDatabase(const QString& file) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
}

class InterruptedOpen : public ::testing::Test {
protected:
    // Scratch in memory: hundreds of files are written and thrown away.
    InterruptedOpen() : _scratch(QDir("/dev/shm").exists() ? "/dev/shm/pelmaro-kill-XXXXXX" : QString()) {}

    QString scratch(const QString& name) const { return _scratch.filePath(name); }

    // One job in a child: the open of a copy of `start` (none: a new file) is
    // killed before its statement `killAt` (0: never), the next open runs
    // whole, and the shape is written beside. The exit code tells whether
    // the kill came (1) or the first open ended first (0).
    pid_t startJob(const QString& start, int killAt) {
        const QString file = scratch(QStringLiteral("job%1.sqlite").arg(killAt));
        const pid_t worker = ::fork();
        if (worker != 0) return worker;
        quietChild();
        removeDatabase(file);
        if (!start.isEmpty() && !QFile::copy(start, file)) ::_exit(3);
        const pid_t victim = ::fork();
        if (victim == 0) {
            gKillAt = killAt;
            gStatements = 0;
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchStatements));
            const bool opened = openDatabase(file);
            QFile count(file + QStringLiteral(".count"));
            // Written out before _exit, which flushes nothing.
            if (count.open(QIODevice::WriteOnly)) count.write(QByteArray::number(gStatements));
            count.close();
            ::_exit(opened ? 0 : 4);
        }
        int status = 0;
        ::waitpid(victim, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ::_exit(5);
        if (!openDatabase(file)) ::_exit(6);
        QFile out(file + QStringLiteral(".shape"));
        if (!out.open(QIODevice::WriteOnly)) ::_exit(7);
        out.write(shape(file).join(u'\n').toUtf8());
        out.close();
        removeDatabase(file);
        ::_exit(killed ? 1 : 0);
    }

    static int finish(pid_t worker) {
        int status = 0;
        ::waitpid(worker, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    QStringList shapeOfJob(int killAt) const {
        QFile file(scratch(QStringLiteral("job%1.sqlite.shape").arg(killAt)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n') : QStringList();
    }

    // Kills the open before each of its statements in turn, a few children
    // at a time, and compares every outcome with the open never killed.
    void killAtEveryStatement(const QString& start) {
        ASSERT_EQ(finish(startJob(start, 0)), 0);
        const QStringList expected = shapeOfJob(0);
        ASSERT_GT(expected.size(), 32);
        QFile countFile(scratch(QStringLiteral("job0.sqlite.count")));
        ASSERT_TRUE(countFile.open(QIODevice::ReadOnly));
        const int statements = countFile.readAll().toInt();
        ASSERT_GT(statements, 10);

        constexpr int kParallel = 3;
        std::map<pid_t, int> running;
        int next = 1;
        int failures = 0;
        while (next <= statements || !running.empty()) {
            while (next <= statements && int(running.size()) < kParallel) {
                running[startJob(start, next)] = next;
                ++next;
            }
            int status = 0;
            const pid_t done = ::waitpid(-1, &status, 0);
            const auto job = running.find(done);
            if (job == running.end()) continue;
            const int killAt = job->second;
            running.erase(job);
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            // Every statement counted before the first open ended is a kill point.
            EXPECT_EQ(code, 1) << "statement " << killAt;
            const QStringList got = shapeOfJob(killAt);
            if (got != expected && failures++ < 3) {
                ADD_FAILURE() << "killed before statement " << killAt << " of " << statements << ":\n"
                              << got.join(u'\n').toStdString() << "\n--- expected:\n"
                              << expected.join(u'\n').toStdString();
            }
        }
        EXPECT_EQ(failures, 0);
    }

    QTemporaryDir _scratch;
};

}  // namespace

TEST_F(InterruptedOpen, ANewFileKilledAtAnyStatementIsCreatedWholeByTheNextStart) {
    // The installation's password is stored once, before any child runs.
    ASSERT_TRUE(openDatabase(scratch("warm.sqlite")));
    killAtEveryStatement({});
}

TEST_F(InterruptedOpen, AnUpgradeKilledAtAnyStatementIsCompletedByTheNextStart) {
    const QString old = scratch(QStringLiteral("v35.sqlite"));
    {
        SqliteConnection db(old);
        OldVersionSchema::create(db, 35);
        db.execute(
            QStringLiteral("INSERT INTO roles (id, name) VALUES (1, 'Administrador'), (2, 'Vendedor'), "
                           "(3, 'Supervisor')"));
        // An administrator of its own, so that no child spends a bcrypt on one.
        db.execute(QStringLiteral("INSERT INTO users (id, username, password_hash, is_active, created_at) "
                                  "VALUES (1, 'admin', '%1', 1, 1700000000)")
                       .arg(PasswordHasher::hash(QStringLiteral("123456"))));
        db.execute(QStringLiteral("INSERT INTO user_roles (user_id, role_id) VALUES (1, 1)"));
        db.execute(
            QStringLiteral("INSERT INTO invoices (id, customer_id, fiscal_close_id, user_id, date, subtotal, "
                           "total) VALUES (1, 1, 1, 1, 1700000000, 100.0, 113.0), "
                           "(2, 1, 1, 1, 1700000100, 50.0, 56.5)"));
        db.execute(
            QStringLiteral("INSERT INTO cash_movements (id, closure_id, amount, type, description) "
                           "VALUES (1, 1, 10.0, 'add', 'fondo')"));
        db.execute(QStringLiteral("INSERT INTO closing_settings_table DEFAULT VALUES"));
    }
    killAtEveryStatement(old);
}
