// Starts the built program as a user would, with a stand-in application
// library, and checks what the application and the user get to see.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace {

// A program folder of its own: pelmaro, and data/libapp.so when wanted.
class ProgramFolder {
public:
    // Copies the program so that it finds its data folder beside itself, apart from the build
    // output. A null library leaves data empty, which is the missing-library case. Failures are
    // recorded with EXPECT because ASSERT returns from the function and cannot be used in a
    // constructor.
    explicit ProgramFolder(const char* appLibrary = PROBE_APP_LIB) {
        const QString program = _dir.filePath(QStringLiteral("pelmaro"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(PELMARO_BIN), program));
        // The copy has to be executable whatever permissions the source file carried over.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(_dir.path()).mkpath(QStringLiteral("data"));
        QDir(_dir.path()).mkpath(QStringLiteral("tmp"));
        // The program's error log is looked for in this Documents folder.
        QDir(_dir.path()).mkpath(QStringLiteral("home/Documents"));
        if (appLibrary) {
            EXPECT_TRUE(QFile::copy(QString::fromUtf8(appLibrary), _dir.filePath(QStringLiteral("data/libapp.so"))));
        }
    }

    QString program() const { return _dir.filePath(QStringLiteral("pelmaro")); }

    // Each folder gets its own home and temporary folder, so its instance
    // lock is its own.
    QProcessEnvironment environment() const {
        // The system environment is the base, so that search paths stay valid, and the entries
        // below replace what would tie the run to the real user. The offscreen platform lets
        // windows open without a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TMPDIR"), _dir.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        env.insert(QStringLiteral("PELMARO_PROBE_OUT"), probeFile());
        return env;
    }

    QString probeFile() const { return _dir.filePath(QStringLiteral("probe.txt")); }
    QString home() const { return _dir.filePath(QStringLiteral("home")); }
    QString dataHome() const { return home() + QStringLiteral("/.local/share"); }
    // This has to be the path the program itself uses, since some tests create or lock the file
    // before starting it.
    QString lockFile() const { return dataHome() + QStringLiteral("/TolvanoPOS/instance.lock"); }

    QStringList probeLines() const {
        QFile file(probeFile());
        // Until the application has written something there is no file. An empty list lets callers
        // poll instead of failing.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until the exact line has been written at least `count` times. The file is read anew
    // every 20 ms because another process is writing it, and false means that the time ran out.
    bool waitForLine(const QString& line, int count = 1, int ms = 15000) const {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (probeLines().count(line) >= count) return true;
            QThread::msleep(20);
        }
        return false;
    }

    // Starts the program; `extra` adds variables to its environment.
    std::unique_ptr<QProcess> start(const QStringList& arguments = {},
                                    const QList<QPair<QString, QString>>& extra = {}) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = environment();
        // Inserted last, so a variable given by the test replaces the folder's own value, as with
        // TMPDIR in the test about temporary folders.
        for (const auto& [key, value] : extra) env.insert(key, value);
        process->setProcessEnvironment(env);
        // Passes the program's error output on to the test's own, where it helps to explain a
        // failure.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program(), arguments);
        // This tells that the process exists, not that its application has run. Tests that depend
        // on the application's state wait for a probe line as well.
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    // Runs a command line through the shell, with the program as $0.
    int runShell(const QString& commandLine) const {
        // A shell is used because QProcess takes its arguments as QString, which cannot carry
        // bytes that are not UTF-8; printf inside the command line can produce them.
        QProcess shell;
        QProcessEnvironment env = environment();
        // Has the application close its window by itself, since nobody else would end the run
        // before the time limit.
        env.insert(QStringLiteral("PELMARO_PROBE_CLOSE"), QStringLiteral("1"));
        shell.setProcessEnvironment(env);
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine, program()});
        // A timeout gives -1, which no test takes for a normal end.
        if (!shell.waitForFinished(15000)) return -1;
        return shell.exitCode();
    }

private:
    QTemporaryDir _dir;
};

// Takes the arguments out of the probe lines by dropping "arg" and the one character after it. The
// text is percent-encoded, so even an argument with a line break fits on one line, and an empty
// one still leaves a line that is not skipped.
QStringList argumentsSeen(const QStringList& lines) {
    QStringList arguments;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("arg"))) arguments << QUrl::fromPercentEncoding(line.mid(4).toUtf8());
    return arguments;
}

// Gives the exit code, or -1 after a crash, so that a crash is not mistaken for the codes 0 and 1
// that the tests expect.
int finish(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(15000));
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace

TEST(HostProgram, ShowsItsWindowHiddenFirstThenVisibleAndEndsWithZeroWhenClosed) {
    ProgramFolder folder;
    auto process = folder.start({}, {{QStringLiteral("PELMARO_PROBE_CLOSE"), QStringLiteral("1")}});
    EXPECT_EQ(finish(*process), 0);
    const QStringList lines = folder.probeLines();
    // The application is started before the window is ever shown.
    ASSERT_GE(lines.size(), 2);
    // The window already exists with its title, position and size while it is still hidden.
    EXPECT_TRUE(lines.contains(QStringLiteral("window pelmaro 10 10 1280 720 hidden")))
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.count(QStringLiteral("shown")), 1);
    EXPECT_LT(lines.indexOf(QStringLiteral("entry")), lines.indexOf(QStringLiteral("shown")));
}

TEST(HostProgram, RegistersThePluginsInOrder) {
    ProgramFolder folder;
    ASSERT_EQ(folder.runShell(QStringLiteral("\"$0\"")), 0);
    QStringList plugins;
    for (const QString& line : folder.probeLines())
        if (line.startsWith(QLatin1String("plugin "))) plugins << line.mid(7);
    // The whole list is compared, so a missing, extra or moved plugin fails the test.
    EXPECT_EQ(plugins,
              (QStringList{"CloudFirestorePluginCApi", "FirebaseAuthPluginCApi", "FirebaseCorePluginCApi",
                           "PrintingPlugin", "ScreenRetrieverWindowsPluginCApi", "SqliteLibsPlugin",
                           "UrlLauncherWindows", "WindowManagerPlugin", "WindowSizePlugin", "ProcessesPlugin"}));
}

TEST(HostProgram, HandsTheArgumentsAfterItsNameToTheApplication) {
    struct Case {
        const char* commandLine;
        QStringList expected;
    };
    const Case cases[] = {
        {"\"$0\" uno \"dos tres\" cuatro", {"uno", "dos tres", "cuatro"}},
        {"\"$0\"", {}},
        {"\"$0\" '' ñandú", {"", "ñandú"}},
        // Bytes that are not UTF-8 arrive as an empty text, in their place.
        {"\"$0\" a \"$(printf '\\377\\376')\" b", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the probe lines of one run out of the next.
        ProgramFolder folder;
        ASSERT_EQ(folder.runShell(QString::fromUtf8(c.commandLine)), 0) << c.commandLine;
        EXPECT_EQ(argumentsSeen(folder.probeLines()), c.expected) << c.commandLine;
    }
}

TEST(HostProgram, EndsWithOneWhenTheApplicationLibraryCannotBeUsed) {
    // The first case has no library and the second has a file that is not an application library.
    // The cast gives both list elements the same type, which the loop needs to deduce it.
    for (const char* library : {static_cast<const char*>(nullptr), NOT_AN_APP_LIB}) {
        ProgramFolder folder(library);
        // No closing variable is set, because the program is expected to end on its own before any
        // application code writes a line.
        auto process = folder.start();
        EXPECT_EQ(finish(*process), 1) << (library ? library : "missing");
        EXPECT_TRUE(folder.probeLines().isEmpty());
    }
}

TEST(HostProgram, ASecondStartBringsTheFirstWindowBackAndEndsWithZero) {
    ProgramFolder folder;
    auto first = folder.start({}, {{QStringLiteral("PELMARO_PROBE_HIDE"), QStringLiteral("1")}});
    // Waiting for this line makes sure that the first instance is running and has hidden its
    // window before the second one starts. Otherwise the two would race for the lock.
    ASSERT_TRUE(folder.waitForLine(QStringLiteral("hidden")));

    auto second = folder.start({QStringLiteral("otro")});
    EXPECT_EQ(finish(*second), 0);
    // The second start ran no application of its own.
    EXPECT_EQ(folder.probeLines().count(QStringLiteral("entry")), 1);
    EXPECT_FALSE(argumentsSeen(folder.probeLines()).contains(QStringLiteral("otro")));
    // The first one shows its window again.
    EXPECT_TRUE(folder.waitForLine(QStringLiteral("shown"), 2));

    // The first instance was not told to close and would go on running. Waiting after the kill
    // lets it end before its folder is removed.
    first->kill();
    first->waitForFinished(5000);
}

TEST(HostProgram, ASecondStartWhileTheFirstHasNoWindowEndsQuietly) {
    // Another instance holds the lock but has no window, nor a socket, yet.
    ProgramFolder folder;
    // The program has not run in this folder yet, so the directory for the lock does not exist.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.lockFile()).path()));
    const int fd = ::open(QFile::encodeName(folder.lockFile()).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // The lock belongs to this open descriptor and lasts until it is closed, so the test plays the
    // first instance. LOCK_NB makes a lock that is already taken fail at once instead of hanging
    // the test.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    auto second = folder.start();
    EXPECT_EQ(finish(*second), 0);
    EXPECT_TRUE(folder.probeLines().isEmpty());
    ::close(fd);
}

TEST(HostProgram, OneDataFolderRunsOneInstanceWhateverTheTemporaryFolder) {
    ProgramFolder folder;
    QTemporaryDir otherTmp;
    auto first = folder.start({}, {{QStringLiteral("PELMARO_PROBE_HIDE"), QStringLiteral("1")}});
    ASSERT_TRUE(folder.waitForLine(QStringLiteral("hidden")));

    // Home and data folder stay the same and just TMPDIR differs, so both the lock and the way to
    // reach the first window must not depend on the temporary folder.
    auto second = folder.start({}, {{QStringLiteral("TMPDIR"), otherTmp.path()}});
    EXPECT_EQ(finish(*second), 0);
    EXPECT_EQ(folder.probeLines().count(QStringLiteral("entry")), 1);
    EXPECT_TRUE(folder.waitForLine(QStringLiteral("shown"), 2));
    // Why the second start ended is in the log beside the user's data.
    QFile log(folder.home() + QStringLiteral("/Documents/pos_error_log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("se le pasa el control")));

    first->kill();
    first->waitForFinished(5000);
}

TEST(HostProgram, ALeftOverLockFileDoesNotKeepTheProgramFromStarting) {
    // Empty, unreadable and process-id-like contents are tried. What counts is whether a running
    // process holds the lock, not that the file exists or what it says.
    for (const QByteArray& content :
         {QByteArray(), QByteArray("\x01\xff garbage\n"), QByteArray("999999\npelmaro\n")}) {
        ProgramFolder folder;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.lockFile()).path()));
        QFile lock(folder.lockFile());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(content);
        // Closing writes the buffered content out before the program starts and finds the file.
        lock.close();
        auto process = folder.start({}, {{QStringLiteral("PELMARO_PROBE_CLOSE"), QStringLiteral("1")}});
        EXPECT_EQ(finish(*process), 0) << content.toHex().toStdString();
        EXPECT_EQ(folder.probeLines().count(QStringLiteral("entry")), 1) << content.toHex().toStdString();
    }
}

TEST(HostProgram, HandsTheDesktopLightOrDarkChoiceToTheApplication) {
    ProgramFolder folder;
    // A separate configuration folder keeps the real user's desktop settings from deciding the
    // result.
    QTemporaryDir config;
    QDir(config.path()).mkpath(QStringLiteral("gtk-3.0"));
    QFile settings(config.filePath(QStringLiteral("gtk-3.0/settings.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Settings]\ngtk-application-prefer-dark-theme=1\n");
    // The settings must be on disk before the start, because the program reads the file from its
    // own process.
    settings.close();
    auto process = folder.start({}, {{QStringLiteral("PELMARO_PROBE_CLOSE"), QStringLiteral("1")},
                                     {QStringLiteral("XDG_CONFIG_HOME"), config.path()}});
    EXPECT_EQ(finish(*process), 0);
    // The value 1 in the settings file has to reach the application as the dark appearance.
    EXPECT_TRUE(folder.probeLines().contains(QStringLiteral("appearance dark")))
        << folder.probeLines().join('\n').toStdString();
}
