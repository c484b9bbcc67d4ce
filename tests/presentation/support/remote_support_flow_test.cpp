/*
 * Runs a remote support request from start to finish against a scripted set of steps, on a clock
 * that moves when a test says so. A test sets what the script answers, starts the flow or sends a
 * typed id, and lets time pass in small slices. The flow prepares an id, sends it and polls for a
 * decision; the tests read the resulting stage, texts and list of calls. The flow refers to the
 * script, timers and clock, so they have to outlive it.
 */
#include "presentation/screens/support/remote_support_flow.h"

#include "core/manual_timers.h"
#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/support/remote_support_service.h"
#include "infrastructure/services/support/support_exception.h"
#include "support/fakes/scripted_remote_support.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <stdexcept>

using namespace std::chrono_literals;
using Stage = RemoteSupportStage;

namespace {

class RemoteSupportFlowTest : public testing::Test {
protected:
    RemoteSupportFlowTest() {
        LocalLogService::init(clock);
        LocalLogService::clearLogs();
        QObject::connect(&flow, &RemoteSupportFlow::changed, [this] {
            if (stages.isEmpty() || stages.last() != flow.state().stage) stages << flow.state().stage;
        });
    }
    ~RemoteSupportFlowTest() override {
        // Every call still on its way ends while the script is alive.
        flow.close();
        // The delays the tests set on this script reach 2 s, so a minute is plenty. The flow is
        // closed first because it would otherwise go on polling during that minute.
        advance(60s);
        LocalLogService::init();
    }

    // Time moves in steps of 100 ms with events processed after each one, because an answer
    // released by a timer may start the next wait. A span that is not a multiple of 100 ms is
    // rounded up: 250 ms takes three steps.
    void advance(std::chrono::milliseconds span) {
        for (auto spent = 0ms; spent < span; spent += 100ms) {
            timers.advance(100ms);
            QCoreApplication::processEvents();
        }
    }
    const RemoteSupportState& state() const { return flow.state(); }
    // Needs a script whose preparation and sending take no time, since events are processed but
    // the clock stands still. A failed ASSERT leaves just this helper, and the calling test goes
    // on.
    void waitUntilWaiting() {
        (void)flow.start();
        QCoreApplication::processEvents();
        ASSERT_EQ(state().stage, Stage::waiting);
    }

    // The order of these members matters: the timers point to the clock, the script uses the
    // timers and the flow uses all three. Destruction runs the other way, so the flow goes before
    // what it refers to.
    ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0))};
    ManualTimers timers{&clock};
    ScriptedRemoteSupport script{timers};
    RemoteSupportFlow flow{script, timers, clock, QStringLiteral("chat-9")};
    QList<Stage> stages;
};

TEST_F(RemoteSupportFlowTest, TheReadIdIsSentAndAcceptedAfterSomeWaiting) {
    int asked = 0;
    script.status = [&asked]() -> std::optional<RemoteSupportSteps::Status> {
        // The answers are pending, pending, accepted: the count is raised before the comparison,
        // so the third call is the first to see 3 < 3 fail.
        return RemoteSupportSteps::Status{false, ++asked < 3 ? QStringLiteral("pending") : QStringLiteral("accepted")};
    };
    (void)flow.start();
    QCoreApplication::processEvents();
    EXPECT_EQ(state().sentId, QStringLiteral("1234567890"));
    EXPECT_EQ(state().serverId, QStringLiteral("srv-1"));
    EXPECT_EQ(state().caseNumber, 7);
    EXPECT_EQ(state().deadline, clock.now().addSecs(200));
    EXPECT_TRUE(flow.polling());
    // Polls fall at 3, 6 and 9 s, and the last one brings the acceptance. A shorter span would
    // stop at waiting.
    advance(9s);
    EXPECT_EQ(stages, (QList<Stage>{Stage::preparing, Stage::sending, Stage::waiting, Stage::sent}));
    EXPECT_FALSE(flow.polling());
    EXPECT_EQ(script.calls, (QStringList{"loadConfig", "prepare", "send:chat-9|||1234567890", "minimize",
                                         "status:srv-1", "status:srv-1", "status:srv-1"}));
}

// A status that decides nothing, an empty result and a thrown exception are treated alike: the
// flow keeps polling until the deadline of 200 s has passed. With a poll every 3 s, one starts at
// 198 s, still in time, and the next at 201 s finds the deadline gone.
TEST_F(RemoteSupportFlowTest, UndecidedAnswersEndInMissedAfterTheDeadline) {
    using Status = std::optional<RemoteSupportSteps::Status>;
    struct Case {
        const char* name;
        std::function<Status()> answer;
        std::chrono::milliseconds takes;
        std::chrono::milliseconds stillWaitingAt, missedAt;
    };
    const Case cases[] = {
        {"pending",
         [] {
             return Status(RemoteSupportSteps::Status{false, QStringLiteral("pending")});
         },
         0ms, 200s, 201s + 100ms},
        // Started at 198 s, before the deadline, answered at 200.5 s, after it.
        {"answer after the deadline",
         [] {
             return Status(RemoteSupportSteps::Status{false, "waiting"});
         },
         2500ms, 200s + 400ms, 200s + 600ms},
        {"failed calls", [] { return Status(); }, 0ms, 200s, 201s + 100ms},
        {"calls that throw", []() -> Status { throw std::runtime_error("sin red"); }, 0ms, 200s, 201s + 100ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock caseClock{clock.now()};
        ManualTimers caseTimers{&caseClock};
        ScriptedRemoteSupport caseScript{caseTimers};
        caseScript.status = c.answer;
        caseScript.statusTakes = c.takes;
        RemoteSupportFlow caseFlow{caseScript, caseTimers, caseClock, QStringLiteral("chat-9")};
        (void)caseFlow.start();
        QCoreApplication::processEvents();
        ASSERT_EQ(caseFlow.state().stage, Stage::waiting);
        std::chrono::milliseconds spent{0};
        // The time spent is kept between calls, so moments are counted from the start of the case.
        // After runTo(200s), runTo(201s + 100ms) makes 11 steps, not 2011.
        auto runTo = [&](std::chrono::milliseconds moment) {
            for (; spent < moment; spent += 100ms) {
                caseTimers.advance(100ms);
                QCoreApplication::processEvents();
            }
        };
        runTo(c.stillWaitingAt);
        EXPECT_EQ(caseFlow.state().stage, Stage::waiting);
        runTo(c.missedAt);
        EXPECT_EQ(caseFlow.state().stage, Stage::missed);
        EXPECT_FALSE(caseFlow.polling());
        const int calls = caseScript.count("status:");
        // Ten seconds hold at least three poll intervals, so a poll timer left running would raise
        // the count.
        runTo(c.missedAt + 10s);
        EXPECT_EQ(caseScript.count("status:"), calls);
        caseFlow.close();
    }
}

TEST_F(RemoteSupportFlowTest, ClosingWhileWaitingStopsThePollingAndLateAnswersChangeNothing) {
    script.statusTakes = 2s;
    // Both fields would show if this answer were applied: accepted would move the stage to sent,
    // and the true would set hasContact.
    script.status = [] { return RemoteSupportSteps::Status{true, QStringLiteral("accepted")}; };
    waitUntilWaiting();
    advance(3500ms);  // one call on its way
    EXPECT_EQ(script.count("status:"), 1);
    flow.close();
    EXPECT_FALSE(flow.polling());
    advance(20s);
    EXPECT_EQ(state().stage, Stage::waiting);
    EXPECT_FALSE(state().hasContact);
    EXPECT_EQ(script.count("status:"), 1);
}

TEST_F(RemoteSupportFlowTest, AnUnreadableIdAsksForItByHand) {
    // A failure carrying kNoId is told apart from other preparation failures: the flow asks for
    // the id by hand right away and leaves plan B alone.
    script.prepare = [](const VerifiedDownload::Progress&, const RemoteSupportSteps::Stage&) -> QString {
        throw SupportException(RemoteSupportService::kNoId);
    };
    (void)flow.start();
    QCoreApplication::processEvents();
    EXPECT_EQ(state().stage, Stage::manualId);
    EXPECT_EQ(state().errorText, RemoteSupportService::kNoId);
    EXPECT_FALSE(state().fallbackUsed);
    EXPECT_EQ(script.count("serverConfig"), 0);
    EXPECT_EQ(script.count("download"), 0);
}

// Plan B also ends in asking for the id by hand, but an installed copy is tried first if there is
// one, and the download follows when there is none or it does not start. The cause is kept in
// fallbackReason, not in the error text.
TEST_F(RemoteSupportFlowTest, OtherPreparationFailuresRunPlanB) {
    struct Case {
        const char* name;
        std::function<QString()> failure;
        std::optional<QString> installed;
        bool installedStarts;
        bool writesServerConfig;
        // A SupportException gives its text unchanged; another exception is written as its type
        // and message, such as std::length_error: largo.
        QString reason;
        bool installedOpened;
        QStringList opened;
    };
    const Case cases[] = {
        {"blocked, no installed copy",
         []() -> QString { throw SupportException(RemoteSupportService::kBlocked); },
         std::nullopt,
         true,
         true,
         RemoteSupportService::kBlocked,
         false,
         {"download"}},
        {"unexpected error, installed copy starts",
         []() -> QString { throw std::runtime_error("sin permiso"); },
         QStringLiteral("C:/RustDesk/rustdesk.exe"),
         true,
         false,
         "std::runtime_error: sin permiso",
         true,
         {"openInstalled:C:/RustDesk/rustdesk.exe"}},
        {"installed copy does not start",
         []() -> QString { throw std::length_error("largo"); },
         QStringLiteral("C:/RustDesk/rustdesk.exe"),
         false,
         false,
         "std::length_error: largo",
         false,
         {"openInstalled:C:/RustDesk/rustdesk.exe", "download"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRemoteSupport caseScript{timers};
        caseScript.prepare = [&c](const VerifiedDownload::Progress&, const RemoteSupportSteps::Stage&) {
            return c.failure();
        };
        caseScript.installed = c.installed;
        caseScript.installedStarts = c.installedStarts;
        caseScript.writesServerConfig = c.writesServerConfig;
        RemoteSupportFlow caseFlow{caseScript, timers, clock, QStringLiteral("chat-9")};
        LocalLogService::clearLogs();
        (void)caseFlow.start();
        QCoreApplication::processEvents();
        const RemoteSupportState& s = caseFlow.state();
        EXPECT_EQ(s.stage, Stage::manualId);
        EXPECT_TRUE(s.fallbackUsed);
        EXPECT_EQ(s.installedOpened, c.installedOpened);
        EXPECT_EQ(s.ownServerConfigured, c.writesServerConfig);
        EXPECT_EQ(s.fallbackReason, c.reason);
        EXPECT_FALSE(s.errorText);
        QStringList opened;
        for (const QString& call : caseScript.calls)
            if (call.startsWith("openInstalled") || call == "download") opened << call;
        EXPECT_EQ(opened, c.opened);
        EXPECT_TRUE(LocalLogService::readLogs().contains("se usa el plan B"));
    }
}

TEST_F(RemoteSupportFlowTest, FailuresWithoutAWayOnShowTheErrorStageAndRetryStartsAgain) {
    // A blocked preparation sends the flow into plan B, so the first two cases fail there; the
    // other two prepare an id normally and fail when sending it.
    auto prepareFails = [](const VerifiedDownload::Progress&, const RemoteSupportSteps::Stage&) -> QString {
        throw SupportException(RemoteSupportService::kBlocked);
    };
    struct Case {
        const char* name;
        std::function<void(ScriptedRemoteSupport&)> script;
        // Text from a SupportException reaches the user as it is. For other exceptions the general
        // sentence names the type and drops the message: logic_error("roto") shows
        // std::logic_error but not roto.
        QString message;
    };
    const Case cases[] = {
        {"the browser does not open",
         [&](ScriptedRemoteSupport& s) {
             s.prepare = prepareFails;
             s.download = [] { throw SupportException(RemoteSupportService::kNoBrowser); };
         },
         RemoteSupportService::kNoBrowser},
        {"an unexpected error in plan B",
         [&](ScriptedRemoteSupport& s) {
             s.prepare = prepareFails;
             s.download = [] { throw std::logic_error("roto"); };
         },
         "No se pudo preparar la asistencia (std::logic_error). Si el problema continúa, contáctenos por WhatsApp."},
        {"the request is refused",
         [](ScriptedRemoteSupport& s) {
             s.receipt = []() -> RemoteSupportSteps::Receipt {
                 throw SupportException(QStringLiteral("Solicitud duplicada"));
             };
         },
         "Solicitud duplicada"},
        {"an unexpected error sending",
         [](ScriptedRemoteSupport& s) {
             s.receipt = []() -> RemoteSupportSteps::Receipt { throw std::out_of_range("número"); };
         },
         "No se pudo preparar la asistencia (std::out_of_range). Si el problema continúa, contáctenos por WhatsApp."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRemoteSupport caseScript{timers};
        c.script(caseScript);
        RemoteSupportFlow caseFlow{caseScript, timers, clock, QStringLiteral("chat-9")};
        (void)caseFlow.start();
        QCoreApplication::processEvents();
        EXPECT_EQ(caseFlow.state().stage, Stage::error);
        EXPECT_EQ(caseFlow.state().errorText, c.message);

        // Cleared so that first() below is the first call of the retry and proves that it starts
        // again from loading the configuration.
        caseScript.calls.clear();
        // The failing download of the first two cases stays in place, because a preparation that
        // works does not get to plan B.
        caseScript.prepare = [](const VerifiedDownload::Progress&, const RemoteSupportSteps::Stage&) {
            return QStringLiteral("555666777");
        };
        caseScript.receipt = [] { return RemoteSupportSteps::Receipt{QStringLiteral("srv-2"), std::nullopt}; };
        (void)caseFlow.start();
        QCoreApplication::processEvents();
        EXPECT_EQ(caseFlow.state().stage, Stage::waiting);
        EXPECT_FALSE(caseFlow.state().errorText);
        EXPECT_EQ(caseScript.calls.first(), "loadConfig");
        caseFlow.close();
    }
}

TEST_F(RemoteSupportFlowTest, ATypedIdThatFailsUnexpectedlyDoesNotStayOnSending) {
    // The id goes straight to send() without start(), as when it is typed by hand. An exception on
    // this path has to end in the error stage too.
    script.receipt = []() -> RemoteSupportSteps::Receipt { throw std::bad_alloc(); };
    (void)flow.send(QStringLiteral("123456"));
    QCoreApplication::processEvents();
    EXPECT_EQ(state().stage, Stage::error);
    EXPECT_EQ(state().errorText,
              "No se pudo preparar la asistencia (std::bad_alloc). Si el problema continúa, contáctenos por WhatsApp.");
}

TEST_F(RemoteSupportFlowTest, TheFollowUpContactCanBeRetriedAfterAFailure) {
    // A missed answer ends the wait at the first poll, at 3 s, long before the deadline.
    script.status = [] { return RemoteSupportSteps::Status{false, QStringLiteral("missed")}; };
    waitUntilWaiting();
    advance(3s);
    ASSERT_EQ(state().stage, Stage::missed);
    EXPECT_FALSE(state().hasContact);

    (void)flow.saveFollowUpContact(QStringLiteral("   "));
    EXPECT_EQ(script.count("contact:"), 0);

    script.contactTakes = 1s;
    script.contact = [](const QString&) {
        throw SupportException(QStringLiteral("No se pudieron enviar sus datos. Por favor, intente nuevamente."));
    };
    (void)flow.saveFollowUpContact(QStringLiteral("  8888-0000 "));
    EXPECT_TRUE(state().savingContact);
    advance(1s);
    EXPECT_FALSE(state().savingContact);
    EXPECT_FALSE(state().contactSaved);
    EXPECT_EQ(state().followUpError, "No se pudieron enviar sus datos. Por favor, intente nuevamente.");

    // The script now accepts. The earlier error is cleared when the new try starts, before its
    // answer is known.
    script.contact = [](const QString&) {};
    (void)flow.saveFollowUpContact(QStringLiteral("8888-0000"));
    EXPECT_FALSE(state().followUpError);
    advance(1s);
    EXPECT_TRUE(state().contactSaved);
    EXPECT_FALSE(state().savingContact);
    // Both tries sent the trimmed contact, without the spaces typed around the first one. The
    // blank one left no call.
    EXPECT_EQ(script.calls.filter("contact:"), (QStringList{"contact:srv-1|8888-0000", "contact:srv-1|8888-0000"}));
}

TEST_F(RemoteSupportFlowTest, AContactGivenToTheServerIsKept) {
    int asked = 0;
    // The answers are true/pending, false/pending and false/resolved at 3, 6 and 9 s. The later
    // false must not undo the first true, and resolved without an acceptance ends as missed.
    script.status = [&asked] {
        ++asked;
        return RemoteSupportSteps::Status{asked == 1,
                                          asked < 3 ? QStringLiteral("pending") : QStringLiteral("resolved")};
    };
    waitUntilWaiting();
    advance(9s);
    EXPECT_EQ(state().stage, Stage::missed);
    EXPECT_TRUE(state().hasContact);  // said once, kept after
}

}  // namespace
