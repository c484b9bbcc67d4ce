/*
 * Checks where a log entry goes: to the Qt console, to the installed log target, or to the console
 * because there is no target. LogCapture replaces both outlets and records what arrives, and the
 * tests compare the two records. Both outlets are global, so a capture has to be alive before
 * anything is written.
 */
#include "core/log_sink.h"

#include <gtest/gtest.h>
#include <QtGlobal>
#include <vector>

namespace {

struct ConsoleLine {
    QtMsgType type;
    QString text;
};

// Qt's message handler is a plain function pointer and cannot carry a capture, so the lines go to
// one static list.
std::vector<ConsoleLine>& consoleLines() {
    static std::vector<ConsoleLine> lines;
    return lines;
}

void captureConsole(QtMsgType type, const QMessageLogContext&, const QString& text) {
    consoleLines().push_back({type, text});
}

// Catches what reaches the console and the log target while it lives.
class LogCapture {
public:
    LogCapture() : _previous(qInstallMessageHandler(captureConsole)) {
        // The static list outlives each capture and would still hold the lines of the one before.
        consoleLines().clear();
        // The target keeps a pointer to this object, so the capture must stay where it is until
        // the destructor removes the target. An entry without an error is recorded with "-" in its
        // place.
        _previousTarget = LogSink::setTarget(
            [this](const LogEntry& entry) { logged.push_back(entry.message + '|' + entry.error.value_or("-")); });
    }
    ~LogCapture() {
        // Undoes the two replacements in reverse order, also when an ASSERT ends a test early.
        LogSink::setTarget(std::move(_previousTarget));
        qInstallMessageHandler(_previous);
    }
    std::vector<QString> logged;

private:
    QtMessageHandler _previous;
    LogTarget _previousTarget;
};

}  // namespace

TEST(LogSink, EachLevelGoesThroughItsOwnWay) {
    struct Case {
        LogLevel level;
        bool reachesTheLog;
        QtMsgType consoleType;
    };
    const Case cases[] = {
        {LogLevel::Debug, false, QtDebugMsg},
        {LogLevel::Warning, false, QtWarningMsg},
        {LogLevel::Logged, true, QtDebugMsg},
    };
    for (const Case& c : cases) {
        // A new capture for each level, so both records start empty.
        LogCapture capture;
        LogSink::write(c.level, {QStringLiteral("⚠️ [Caja] línea"), QStringLiteral("detalle"), std::nullopt});
        if (c.reachesTheLog) {
            // A logged entry goes to the target alone; printing it to the console as well would
            // break the next check.
            EXPECT_EQ(capture.logged, std::vector<QString>{QStringLiteral("⚠️ [Caja] línea|detalle")});
            EXPECT_TRUE(consoleLines().empty());
        } else {
            EXPECT_TRUE(capture.logged.empty());
            ASSERT_EQ(consoleLines().size(), 1u);
            EXPECT_EQ(consoleLines()[0].type, c.consoleType);
            EXPECT_EQ(consoleLines()[0].text, QStringLiteral("⚠️ [Caja] línea ERROR: detalle"));
        }
    }
}

TEST(LogSink, WithoutATargetALoggedEntryReachesTheConsoleAsBefore) {
    LogCapture capture;
    // The capture has just installed its own target, so it is removed after that. The capture's
    // destructor still restores the earlier one.
    LogSink::setTarget({});
    LogSink::log(QStringLiteral("Sin destino"), QStringLiteral("falla"));
    LogSink::debug(QStringLiteral("Solo consola"));
    ASSERT_EQ(consoleLines().size(), 2u);
    EXPECT_EQ(consoleLines()[0].text, QStringLiteral("Sin destino ERROR: falla"));
    EXPECT_EQ(consoleLines()[1].text, QStringLiteral("Solo consola"));
}
