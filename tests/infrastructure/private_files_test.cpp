// Every folder the program makes is 0700 and every file 0600, whatever the
// umask: the database with its -wal and -shm, the log, the preferences, the
// frame-performance log and the installation settings.

#include "core/app_paths.h"
#include "core/installation_settings.h"
#include "core/log_sink.h"
#include "core/manual_timers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/perf/perf_log_recorder.h"
#include "infrastructure/services/preferences/preference_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Drops the listener, so the recorder gets the source it needs but no frame is ever reported to
// it.
class NoFrames final : public FrameTimingSource {
public:
    void setListener(Listener) override {}
};

// HOME and the XDG folders pointed at an empty folder for one test.
class FreshHome {
public:
    FreshHome() {
        // The old values are read before anything is overwritten, in the order of kNames, because
        // the destructor pairs the two lists by index.
        for (const char* name : kNames) _saved.push_back(qgetenv(name));
        const QByteArray root = QFile::encodeName(_dir.path());
        qputenv("HOME", root + "/home");
        qputenv("XDG_DATA_HOME", root + "/home/.local/share");
        qputenv("XDG_CONFIG_HOME", root + "/home/.config");
    }
    ~FreshHome() {
        // This body runs before the members are destroyed, so the variables point away from the
        // temporary folder by the time it is deleted.
        for (std::size_t i = 0; i < std::size(kNames); ++i) qputenv(kNames[i], _saved[i]);
    }
    QString root() const { return _dir.path(); }

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    QTemporaryDir _dir;
    std::vector<QByteArray> _saved;
};

// lstat looks at the entry itself and not at the target of a link. The mask removes the file type
// but keeps the special bits: a regular file's 0100600 becomes 0600. An entry that cannot be read
// gives -1, which equals no expected mode.
int modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

}  // namespace

TEST(PrivateFiles, EveryFolderAndFileTheProgramMakesIsTheUsersAlone) {
    // A file created with the usual 0666 would end up as 0666 under the first mask and 0644 under
    // the second. Neither is 0600, so the test passes only if the program sets the modes itself.
    for (const mode_t mask : {mode_t(000), mode_t(022)}) {
        SCOPED_TRACE(mask == 0 ? "umask 000" : "umask 022");
        QStringList made;
        {
            FreshHome home;
            // The mask belongs to the whole process, so the old one is kept and put back once the
            // files are made.
            const mode_t previous = ::umask(mask);

            testing::internal::CaptureStdout();
            {
                AppDatabase database;
                database.connection();
                InstallationSettings::ensureInitialAdminPassword();
                // Still open: the -wal and -shm files exist.
                made << database.filePath() + QStringLiteral("-wal") << database.filePath() + QStringLiteral("-shm");
                LocalLogService::init();
                LocalLogService::log(QStringLiteral("prueba"));

                const QString support = AppPaths::applicationSupport();
                ASSERT_TRUE(PreferenceFiles::system().write(support + QStringLiteral("/prefs.json"), "{}"));
                ManualClock clock{QDateTime(QDate(2025, 3, 7), QTime(8, 0))};
                ManualTimers timers{&clock};
                NoFrames frames;
                PerfLogRecorder perf({[&] { return support; }, clock, timers, frames, [] { return qint64(1); }, "linux",
                                      "Debian 12", 1});
                // The recorder has to be started, as its perf_log.txt is among the files required
                // below.
                perf.start([] { return std::optional<QString>(QStringLiteral("/ventas")); });

                // Checked inside this block because SQLite deletes the -wal and -shm files when
                // the last connection closes, so the walk below may no longer meet them.
                for (const QString& file : made) EXPECT_EQ(modeOf(file), 0600) << file.toStdString();
            }
            testing::internal::GetCapturedStdout();
            ::umask(previous);

            // Hidden is needed to enter .local, where the preferences, the settings and the
            // performance log lie. The root folder itself is not listed, only what is inside it.
            QDirIterator all(home.root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
            while (all.hasNext()) {
                const QString path = all.next();
                made << path;
                const bool folder = QFileInfo(path).isDir();
                EXPECT_EQ(modeOf(path), folder ? 0700 : 0600) << path.toStdString();
            }
            // The walk judges only what it finds, so a file that was never made would go unnoticed
            // without this list.
            for (const char* name :
                 {"/home/Documents/app_database.sqlite", "/home/Documents/pos_error_log.txt",
                  "/home/.local/share/TolvanoPOS/installation_settings.json",
                  "/home/.local/share/TolvanoPOS/prefs.json", "/home/.local/share/TolvanoPOS/perf_log.txt"})
                EXPECT_TRUE(made.contains(home.root() + QLatin1String(name))) << name;
        }
        // Later tests log into their own home again.
        LocalLogService::init();
    }
}

TEST(PrivateFiles, AnOlderOpenDatabaseAndLogAreClosedToOthersAtTheNextOpen) {
    {
        FreshHome home;
        testing::internal::CaptureStdout();
        QString database;
        {
            // The first database is closed before the modes are changed, so the later one is a
            // real new open.
            AppDatabase first;
            first.connection();
            database = first.filePath();
        }
        LocalLogService::init();
        const QString log = LocalLogService::filePath();
        // Gives both files the mode that an ordinary umask of 022 would have left them with.
        for (const QString& file : {database, log}) ::chmod(QFile::encodeName(file).constData(), 0644);
        {
            AppDatabase again;
            again.connection();
        }
        LocalLogService::init();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(modeOf(database), 0600);
        EXPECT_EQ(modeOf(log), 0600);
    }
    // Runs after FreshHome has restored the variables, so the log leaves the deleted folder and
    // returns to the usual home.
    LocalLogService::init();
}
