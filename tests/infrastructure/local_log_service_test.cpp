/*
 * Checks the application's text log from the first start to the viewer. The service is static
 * state over one file in the documents folder, so the tests of a process share it, and those that
 * need known content remove or overwrite the file first. Calling init trims what it finds there
 * and appends a run header; the tests seed entries, locate that header and judge the text before
 * or after it. Time comes from one manual clock that is not moved here, so lines written by the
 * service carry a fixed timestamp and can be compared exactly.
 */
#include "infrastructure/services/local_log_service.h"
#include "core/app_paths.h"
#include "core/build_info.h"
#include "core/clock.h"
#include "core/log_sink.h"
#include "infrastructure/services/support/app_version_service.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Forty dashes on a line of their own close an entry, so the expected texts must match this length
// exactly.
const QString kRule = QString(40, QLatin1Char('-'));

QString logPath() { return AppPaths::documents() + QStringLiteral("/pos_error_log.txt"); }

// A file that cannot be opened gives a marker instead of an empty text, so a missing log and an
// empty one do not compare equal.
QString readFile() {
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// The assertion leaves only this helper when the open fails; the calling test goes on and fails on
// its later checks.
void writeFile(const QByteArray& bytes) {
    QFile file(logPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An entry in the service's own format, always at 08:00, so a test chooses its age by the date
// alone.
QString entry(const QString& date, const QString& message) {
    return QLatin1Char('[') + date + QStringLiteral(" 08:00:00.000] ") + message + QLatin1Char('\n') + kRule +
           QLatin1Char('\n');
}

// 2025-03-07 14:05:09.250 local time; 60 days before is 2025-01-06.
ManualClock& testClock() {
    // Static, so each init of the process gets the same clock object, and it outlives the test
    // that first asked for it.
    static ManualClock c(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9, 250)));
    return c;
}

// The text after the run header that init writes.
QString afterHeader(const QString& text) {
    // The search for the rule starts at the header, because entries kept from before it end in
    // rules too. The result begins after the newline of the header's own rule.
    const qsizetype at = text.indexOf(QStringLiteral("=== INICIO DE SESIÓN APP POS === v"));
    if (at < 0) return QStringLiteral("<no header>");
    return text.mid(text.indexOf(kRule + QLatin1Char('\n'), at) + kRule.size() + 1);
}

}  // namespace

// Works only while no init has run in this process, hence the skip when the tests share one
// process and another came first.
TEST(LocalLogService, WritesNothingBeforeInit) {
    // The log is the process's own: once started it stays so.
    if (!LocalLogService::filePath().isEmpty()) GTEST_SKIP() << "an earlier test of this process started the log";
    LocalLogService::log(QStringLiteral("antes"), QStringLiteral("error"));
    // A message logged before init is dropped rather than held: there is no path and no file, and
    // the viewer text says that the log is empty or missing.
    EXPECT_TRUE(LocalLogService::filePath().isEmpty());
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_EQ(LocalLogService::readLogs(), QStringLiteral("El archivo de logs está vacío o no existe."));
}

TEST(LocalLogService, EntryFormat) {
    QFile::remove(logPath());  // what earlier tests of this process logged
    LocalLogService::init(testClock());
    EXPECT_EQ(LocalLogService::filePath(), logPath());
    const QString header = readFile();
    // The version and build number of this build, as the splash shows them.
    ASSERT_FALSE(BuildInfo::version().isEmpty());
    ASSERT_FALSE(BuildInfo::buildNumber().isEmpty());
    // The header is matched only up to the separator after the build number; what follows it is
    // left open here.
    EXPECT_TRUE(header.startsWith(QStringLiteral("[2025-03-07 14:05:09.250] === INICIO DE SESIÓN APP POS === v") +
                                  BuildInfo::version() + QLatin1Char('+') + BuildInfo::buildNumber() +
                                  QStringLiteral(" · ")))
        << header.toStdString();

    LocalLogService::log(QStringLiteral("✅ listo"));
    // Three nulls in a row collapse into one counted marker and other control characters turn into
    // a question mark, while tab and newline survive. The error text is cleaned the same way.
    LocalLogService::log(QStringLiteral("a") + QString(3, QChar(0)) + QStringLiteral("b\u0007c\td\ne"),
                         QStringLiteral("falló\u0001"));
    // With no error given, the entry must have no ERROR line even though a stack trace follows.
    LocalLogService::log(QStringLiteral("traza"), std::nullopt, QStringLiteral("#0 main\n#1 start"));
    LocalLogService::log(QStringLiteral("ambos"), std::runtime_error("malo"));

    const QString ts = QStringLiteral("[2025-03-07 14:05:09.250] ");
    // Four expected entries, each a timestamp, its text and a rule, in the order of the calls
    // above.
    EXPECT_EQ(afterHeader(readFile()),
              ts + QStringLiteral("✅ listo\n") + kRule + QLatin1Char('\n') + ts +
                  QStringLiteral("a[3 bytes nulos]b?c\td\ne\nERROR: falló?\n") + kRule + QLatin1Char('\n') + ts +
                  QStringLiteral("traza\nSTACKTRACE:\n#0 main\n#1 start\n") + kRule + QLatin1Char('\n') + ts +
                  QStringLiteral("ambos\nERROR: malo\n") + kRule + QLatin1Char('\n'));
}

namespace {

// The kinds of the console lines written while the capture is installed.
std::vector<QtMsgType>& sinkConsoleLines() {
    // Kept in a static because a Qt message handler is a plain function pointer and cannot carry
    // captured state.
    static std::vector<QtMsgType> lines;
    return lines;
}

void captureSinkConsole(QtMsgType type, const QMessageLogContext&, const QString&) {
    sinkConsoleLines().push_back(type);
}

}  // namespace

// Debug and warning lines belong to the console only, the other calls to the file only. Each case
// compares what its call added to both places, so a line in the wrong place fails as well as a
// missing one.
TEST(LocalLogService, TheSinkTakesEachLevelWhereItBelongsAndLogsTheLinesAsBefore) {
    struct Case {
        const char* name;
        std::function<void()> write;
        QString fileLines;  // after the timestamp
        // Empty means that the call must leave the console silent.
        std::optional<QtMsgType> console;
    };
    const Case cases[] = {
        {"debug", [] { LogSink::debug(QStringLiteral("🕓 consola")); }, {}, QtDebugMsg},
        {"warning", [] { LogSink::warning(QStringLiteral("❌ consola")); }, {}, QtWarningMsg},
        {"message", [] { LogSink::log(QStringLiteral("✅ listo")); }, QStringLiteral("✅ listo\n"), {}},
        {"error, cleaned",
         [] { LogSink::log(QStringLiteral("a\u0007b"), QStringLiteral("falló\u0001")); },
         QStringLiteral("a?b\nERROR: falló?\n"),
         {}},
        {"an empty error is still an error",
         [] { LogSink::log(QStringLiteral("vacío"), QString()); },
         QStringLiteral("vacío\nERROR: \n"),
         {}},
        {"stack trace as given",
         [] { LogSink::log(QStringLiteral("traza"), QStringLiteral("malo"), QStringLiteral("#0 main\u0007")); },
         QStringLiteral("traza\nERROR: malo\nSTACKTRACE:\n#0 main\u0007\n"),
         {}},
        {"exception",
         [] { LogSink::log(QStringLiteral("ambos"), std::runtime_error("malo")); },
         QStringLiteral("ambos\nERROR: malo\n"),
         {}},
        {"handed-down function, empty error is none",
         [] {
             // The function handed out by the sink takes an empty error as no error, unlike the
             // direct call above, which writes an empty ERROR line. Two calls make two entries, so
             // the expected text holds the first rule and the second timestamp itself; the loop
             // adds only the outer ones.
             LogSink::current()(QStringLiteral("uno"), QString());
             LogSink::current()(QStringLiteral("dos"), QStringLiteral("mal"));
         },
         QStringLiteral("uno\n") + kRule + QStringLiteral("\n[2025-03-07 14:05:09.250] dos\nERROR: mal\n"),
         {}},
    };
    QFile::remove(logPath());
    LocalLogService::init(testClock());
    const QtMessageHandler previous = qInstallMessageHandler(captureSinkConsole);
    for (const Case& c : cases) {
        // The log grows by appending, so the text beyond this length is what the case wrote.
        const QString before = readFile();
        sinkConsoleLines().clear();
        c.write();
        const QString added = readFile().mid(before.size());
        // A case without file lines expects nothing at all, not even a timestamp or a rule.
        const QString expected = c.fileLines.isEmpty() ? QString()
                                                       : QStringLiteral("[2025-03-07 14:05:09.250] ") + c.fileLines +
                                                             kRule + QLatin1Char('\n');
        EXPECT_EQ(added, expected) << c.name;
        EXPECT_EQ(sinkConsoleLines(), c.console ? std::vector<QtMsgType>{*c.console} : std::vector<QtMsgType>{})
            << c.name;
    }
    // The handler is global to the process. The loop uses only non-fatal checks, so a failed case
    // still gets here and later tests have the earlier handler back.
    qInstallMessageHandler(previous);
}

TEST(LocalLogService, InitDropsEntriesOlderThanSixtyDays) {
    struct Case {
        const char* name;
        QString before;
        QString kept;
    };
    const QString old = entry(QStringLiteral("2025-01-05"), QStringLiteral("viejo"));
    // At 08:00 this entry is 60 days and six hours older than the clock's 14:05, yet it must stay:
    // the cut-off goes by date, not by elapsed hours.
    const QString edge = entry(QStringLiteral("2025-01-06"), QStringLiteral("justo 60 días"));
    const QString recent = entry(QStringLiteral("2025-03-01"), QStringLiteral("reciente"));
    const QString loose = QStringLiteral("texto suelto sin fecha\n");
    // Trimming cuts at the first entry young enough to stay, so loose text ahead of it goes too.
    // Text in which no entry start is found is left whole.
    const Case cases[] = {
        {"old ones go, the cut-off date stays", old + old + edge + recent, edge + recent},
        {"all old empties the file", old + old, QString()},
        {"text without an entry start stays", loose, loose},
        {"leading text before the first kept entry goes", loose + old + recent, recent},
    };
    for (const auto& c : cases) {
        writeFile(c.before.toUtf8());
        LocalLogService::init(testClock());
        const QString text = readFile();
        const qsizetype header = text.indexOf(QStringLiteral("[2025-03-07 14:05:09.250] === INICIO"));
        // What stands before this run's header is what survived the trimming.
        EXPECT_EQ(text.left(header), c.kept) << c.name;
    }
}

// The entries here are all recent, so the age rule removes nothing and only the size cap acts.
TEST(LocalLogService, InitCapsTheTextAndStartsAtAnEntry) {
    // One entry is 26 characters of timestamp, 1000 of text, a newline, 40 dashes and a newline:
    // 1068 in all.
    const QString recent = QStringLiteral("[2025-03-01 08:00:00.000] ") + QString(1000, QLatin1Char('x')) +
                           QLatin1Char('\n') + kRule + QLatin1Char('\n');
    QString big;
    while (big.size() <= LocalLogService::kMaxChars) big += recent;
    writeFile(big.toUtf8());
    LocalLogService::init(testClock());

    const QString text = readFile();
    const qsizetype header = text.indexOf(QStringLiteral("[2025-03-07 14:05:09.250] === INICIO"));
    const QString kept = text.left(header);
    EXPECT_LE(kept.size(), LocalLogService::kMaxChars);
    // Together with the upper bound this allows less than one entry of slack, so the cap must not
    // drop more whole entries than it needs to.
    EXPECT_GT(kept.size(), LocalLogService::kMaxChars - recent.size());
    EXPECT_TRUE(kept.startsWith(QStringLiteral("[2025-03-01 ")));
    // A remainder would mean that an entry was cut in the middle.
    EXPECT_EQ(kept.size() % recent.size(), 0);
}

TEST(LocalLogService, ReadLogsShowsOnlyTheTail) {
    LocalLogService::init(testClock());
    // Held as bytes because the viewer limit counts bytes: the accented letter makes this entry
    // one byte longer than its character count.
    const QByteArray e = entry(QStringLiteral("2025-03-01"), QStringLiteral("línea")).toUtf8();

    QByteArray exact;
    while (exact.size() + e.size() <= LocalLogService::kViewerBytes) exact += e;
    // Padding brings the file to exactly the limit, the largest size still shown whole and without
    // a heading.
    exact += QByteArray(LocalLogService::kViewerBytes - exact.size(), 'z');
    writeFile(exact);
    EXPECT_EQ(LocalLogService::readLogs(), QString::fromUtf8(exact));

    // One byte more pushes the first byte of the first entry out of the window, which leaves that
    // entry incomplete.
    writeFile(exact + QByteArray("y"));
    const QString shown = LocalLogService::readLogs();
    const QString heading =
        QStringLiteral("(Mostrando solo lo más reciente — archivo completo: ") + logPath() + QStringLiteral(")\n\n");
    ASSERT_TRUE(shown.startsWith(heading));
    // The cut first entry is left out; the rest is shown as it is.
    EXPECT_EQ(shown.mid(heading.size()), QString::fromUtf8(exact.mid(e.size()) + "y"));

    // The explicit length is needed because the literal holds nulls, at which a plain string would
    // end.
    writeFile(QByteArray("a\0\0b", 4));
    EXPECT_EQ(LocalLogService::readLogs(), QStringLiteral("a[2 bytes nulos]b"));

    LocalLogService::clearLogs();
    // A cleared log reads as an empty text, not as the message given before init.
    EXPECT_EQ(LocalLogService::readLogs(), QString());
}

TEST(BuildVersion, TheSplashShowsTheVersionTheLogShows) {
    // The run's service is made from the same build values; its install
    // source is read from a given path so that nothing else is asked.
    AppVersionService::Setup setup;
    setup.version = BuildInfo::version();
    setup.build = BuildInfo::buildNumber();
    setup.executablePath = [] { return QStringLiteral("/opt/tolvano/pelmaro"); };
    AppVersionService versions(std::move(setup));
    // Blocks until the coroutine has delivered its result, so the checks below can stay
    // synchronous.
    const AppVersionInfo info = QCoro::waitFor(versions.current());
    EXPECT_EQ(info.version, BuildInfo::version());
    EXPECT_EQ(info.buildNumber, BuildInfo::buildNumber());
    EXPECT_EQ(info.fullLabel(),
              QStringLiteral("Versión ") + BuildInfo::version() + " (compilación " + BuildInfo::buildNumber() + ")");
}

TEST(LocalLogService, InitTrimsALogFarAboveTheCapFromItsEnd) {
    // Older entries first, then recent ones, more than four times the cap in
    // bytes: only the end of the file is read.
    const QByteArray old = entry(QStringLiteral("2024-06-01"), QString(500, QLatin1Char('o'))).toUtf8();
    // The letter ñ takes two bytes, so an entry is 568 characters but 569 bytes, and a byte count
    // taken for a character count would show in the checks below.
    const QByteArray recent = entry(QStringLiteral("2025-03-01"), QStringLiteral("ñ") + QString(499, u'r')).toUtf8();
    QByteArray big;
    // Room for the whole text up front, as it grows to just over five times the cap.
    big.reserve(6 * LocalLogService::kMaxChars);
    while (big.size() < 3 * LocalLogService::kMaxChars) big += old;
    while (big.size() < 5 * LocalLogService::kMaxChars) big += recent;
    writeFile(big);
    big.clear();
    LocalLogService::init(testClock());

    const QString text = readFile();
    const QString kept = text.left(text.indexOf(QStringLiteral("[2025-03-07 14:05:09.250] === INICIO")));
    const QString one = QString::fromUtf8(recent);
    EXPECT_LE(kept.size(), LocalLogService::kMaxChars);
    // Sizes are compared in decoded characters, hence the converted entry and not the byte array.
    EXPECT_GT(kept.size(), LocalLogService::kMaxChars - one.size());
    EXPECT_TRUE(kept.startsWith(QStringLiteral("[2025-03-01 ")));
    EXPECT_EQ(kept.size() % one.size(), 0);
    EXPECT_FALSE(kept.contains(QStringLiteral("[2024-06-01")));
}
