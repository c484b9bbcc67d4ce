/*
 * Runs the start-up sequence against recorded steps on manual time and checks its order, its
 * limits and what it survives. Stand supplies each step as a small coroutine that notes its name
 * in calls and, for the settings and the update, first waits as long as a test asks. Each test
 * builds a Stand, hands steps() to a SplashSequence, starts it and moves the timers until a route
 * turns up in wentTo. That list is the common sign that the sequence is over.
 */
#include "presentation/screens/splash/splash_sequence.h"
#include "core/delay.h"
#include "support/drive_task.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The neighbouring services on manual time; each wait is as long as the test says.
struct Stand {
    ManualTimers timers;
    std::chrono::milliseconds settingsWait{0};
    std::chrono::milliseconds updateAnswer{0};
    std::optional<AvailableUpdate> update;
    bool warmUpFails = false;
    QStringList calls;
    // A visible marker as the start value, so an id that was never published cannot be mistaken
    // for an empty one.
    QString publishedId = QStringLiteral("(sin publicar)");
    std::optional<QString> generalId = QStringLiteral("cli-7");
    QStringList wentTo;

    // The steps capture this Stand by pointer, so it has to outlive the sequence and must not be
    // moved; the tests declare it first for that reason.
    SplashSteps steps() {
        SplashSteps s;
        s.waitGeneralSettingsClientId = [this]() -> QCoro::Task<std::optional<QString>> {
            // The wait comes before the note, so "general" appears in calls when the settings
            // arrive and not when they are requested.
            co_await delay(timers, settingsWait);
            calls << "general";
            co_return generalId;
        };
        s.installationClientId = [] { return QStringLiteral("inst-1"); };
        s.waitClosingSettings = [this]() -> QCoro::Task<void> {
            calls << "closing";
            co_return;
        };
        s.waitBillingSettings = [this]() -> QCoro::Task<void> {
            calls << "billing";
            co_return;
        };
        s.publishClientId = [this](const QString& id) { publishedId = id; };
        s.reportVersion = [this](QString id) -> QCoro::Task<void> {
            calls << "report " + id;
            co_return;
        };
        s.findUpdate = [this]() -> QCoro::Task<std::optional<AvailableUpdate>> {
            // Noted before the wait, unlike the settings step, so the search is on record even if
            // its answer comes too late to be used.
            calls << "find";
            co_await delay(timers, updateAnswer);
            co_return update;
        };
        s.warmUpPrinter = [this]() -> QCoro::Task<void> {
            calls << "warm";
            // Thrown inside a coroutine, the exception is kept in the task and reaches the
            // sequence where it awaits the step.
            if (warmUpFails) throw std::runtime_error("sin impresoras");
            co_return;
        };
        s.expandWindow = [this]() -> QCoro::Task<void> {
            calls << "expand";
            co_return;
        };
        s.showUpdate = [this](std::optional<AvailableUpdate> u) -> QCoro::Task<void> {
            // Reads the version without testing the optional, so the step may only be called with
            // an update present.
            calls << "show " + u->version;
            co_return;
        };
        s.go = [this](const QString& path) { wentTo << path; };
        return s;
    }
};

}  // namespace

TEST(SplashSequence, RunsItsStepsInOrderAndReachesHomeInAboutOneSecond) {
    Stand stand;
    SplashSequence sequence(stand.steps(), stand.timers);
    QList<double> progress;
    QObject::connect(&sequence, &SplashSequence::changed, [&] {
        // The signal may fire for a change of text too, so only a new progress value is added; the
        // list compared below then holds each stage once.
        if (progress.isEmpty() || progress.last() != sequence.progress()) progress << sequence.progress();
    });
    sequence.start();
    EXPECT_EQ(sequence.statusText(), "Iniciando módulos...");
    // Steps of 10 ms keep the overshoot small enough for the window of 1000 to 1100 ms checked
    // below.
    test_support::advanceUntil(
        stand.timers, [&] { return !stand.wentTo.isEmpty(); }, 10s, 10ms);

    EXPECT_EQ(stand.wentTo, QStringList{"/inicio"});
    EXPECT_GE(stand.timers.elapsed(), 1000);
    EXPECT_LE(stand.timers.elapsed(), 1100);
    EXPECT_EQ(stand.publishedId, "cli-7");
    // No update was set, so no "show" stands between "warm" and "expand" or anywhere else.
    EXPECT_EQ(stand.calls, (QStringList{"general", "report cli-7", "find", "closing", "billing", "warm", "expand"}));
    EXPECT_EQ(progress, (QList<double>{0.1, 0.3, 0.5, 0.7, 0.9, 1.0}));
    EXPECT_EQ(sequence.statusText(), "Iniciando Tolvano...");
    stand.timers.advance(10s);
    EXPECT_FALSE(sequence.helpShown());  // done within 6 s: the help link never appears
}

TEST(SplashSequence, SlowSettingsShowTheHelpLinkAfterSixSeconds) {
    Stand stand;
    stand.settingsWait = 8s;
    SplashSequence sequence(stand.steps(), stand.timers);
    sequence.start();
    // One millisecond short of six seconds and then exactly on it, which pins the limit from both
    // sides. The settings take 8 s, so the sequence is still in that step when the link appears,
    // and it goes on to the home page afterwards.
    stand.timers.advance(5999ms);
    EXPECT_FALSE(sequence.helpShown());
    stand.timers.advance(1ms);
    EXPECT_TRUE(sequence.helpShown());
    EXPECT_EQ(sequence.statusText(), "Cargando configuración del sistema...");
    test_support::advanceUntil(
        stand.timers, [&] { return !stand.wentTo.isEmpty(); }, 20s);
    EXPECT_EQ(stand.wentTo, QStringList{"/inicio"});
}

TEST(SplashSequence, WaitsForTheUpdateFiveSecondsAtMost) {
    struct Case {
        const char* what;
        std::chrono::milliseconds answer;
        bool shown;
    };
    const Case cases[] = {
        {"an answer inside the wait is shown", 4s, true},
        {"a late answer counts as no update", 7s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stand stand;
        stand.update = AvailableUpdate{QStringLiteral("2.0.0"), false};
        stand.updateAnswer = c.answer;
        SplashSequence sequence(stand.steps(), stand.timers);
        sequence.start();
        test_support::advanceUntil(
            stand.timers, [&] { return !stand.wentTo.isEmpty(); }, 20s);
        EXPECT_EQ(stand.calls.contains("show 2.0.0"), c.shown);
        // In the late case about 1 s of start and 5 s of waiting make 6 s; the bound below leaves
        // 200 ms for the size of the steps.
        EXPECT_EQ(stand.wentTo, QStringList{"/inicio"});
        // The limit counts from the wait, which starts about 1 s in.
        EXPECT_LE(stand.timers.elapsed(), 6200);
        // The sequence is still alive here, so the late answer arrives at an object that has
        // already moved on, and this must do no harm.
        stand.timers.advance(c.answer);  // a late answer still comes in
    }
}

TEST(SplashSequence, AFailingWarmUpDoesNotStopIt) {
    Stand stand;
    stand.warmUpFails = true;
    SplashSequence sequence(stand.steps(), stand.timers);
    sequence.start();
    test_support::advanceUntil(
        stand.timers, [&] { return !stand.wentTo.isEmpty(); }, 10s);
    EXPECT_EQ(stand.wentTo, QStringList{"/inicio"});
}

// The sequence is destroyed after 1 s, halfway through a settings wait of 2 s, so the delay ends
// with nobody left to continue. The events are processed as well, in case something was queued.
// "general" may still be noted, so the test looks at the later steps only.
TEST(SplashSequence, StoppedEarlyItNeitherRedrawsNorNavigates) {
    Stand stand;
    stand.settingsWait = 2s;
    auto sequence = std::make_unique<SplashSequence>(stand.steps(), stand.timers);
    sequence->start();
    stand.timers.advance(1s);
    sequence.reset();  // the screen went away
    stand.timers.advance(20s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stand.wentTo.isEmpty());
    EXPECT_FALSE(stand.calls.contains("expand"));
}

TEST(SplashSequence, GeneralSettingsWithoutAClientIdPublishTheInstallationsOwn) {
    // A missing id and an empty one must both count as none, for publishing as well as for the
    // version report.
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        Stand stand;
        stand.generalId = none;
        SplashSequence sequence(stand.steps(), stand.timers);
        sequence.start();
        test_support::advanceUntil(
            stand.timers, [&] { return !stand.wentTo.isEmpty(); }, 10s, 10ms);
        EXPECT_EQ(stand.publishedId, "inst-1");
        EXPECT_TRUE(stand.calls.contains("report inst-1"));
    }
}
