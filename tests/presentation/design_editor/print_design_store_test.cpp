/*
 * Exercises PrintDesignStore against a source whose saves take a chosen time, to pin down the
 * order of queued saves and the record answered while some still wait. A test fills source.waits
 * first, then calls store.save(), which reaches slowSave() through the lambda handed to the store.
 * run() then moves the manual clock and the Qt event loop together until the saves are through.
 * The source's state holder is shared: finished saves and publications from elsewhere both reach
 * the store through it.
 */
#include "presentation/providers/settings/print_design_store.h"
#include "core/delay.h"
#include "core/manual_timers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// A stored design whose saves take the given times and publish what they stored.
struct SlowSource {
    StateHolder<AsyncValue<ClosingPreviewModel>> state{AsyncValue<ClosingPreviewModel>::data({})};
    ManualTimers timers;
    std::vector<std::chrono::milliseconds> waits;
    QStringList stored;
    bool fail = false;
    int calls = 0;
};

// The record is taken by value because the coroutine frame must keep it across the delay; the
// source is a reference and has to outlive the task.
QCoro::Task<Result<void>> slowSave(SlowSource& source, std::chrono::milliseconds wait, ClosingPreviewModel record) {
    co_await delay(source.timers, wait);
    if (source.fail && record.businessName == QLatin1String("falla")) {
        // The error carries the last value along, so the holder must already have one; it starts
        // with an empty record.
        source.state.set(
            AsyncValue<ClosingPreviewModel>::error(QStringLiteral("disco lleno"), *source.state.state().value()));
        co_return Result<void>::failure(QStringLiteral("disco lleno"));
    }
    source.stored << record.businessName;
    source.state.set(AsyncValue<ClosingPreviewModel>::data(record));
    co_return Result<void>::success();
}

ClosingPreviewModel named(const QString& name) {
    ClosingPreviewModel record;
    record.businessName = name;
    return record;
}

// Small steps with events handled on both sides let a finished save start the next one inside the
// same run, with its wait counted from then.
void run(SlowSource& source, std::chrono::milliseconds span) {
    for (auto spent = 0ms; spent < span; spent += 5ms) {
        QCoreApplication::processEvents();
        source.timers.advance(5ms);
        QCoreApplication::processEvents();
    }
}

class PrintDesignStoreTest : public testing::Test {
protected:
    // Declared before the store, which refers to source.state, so it is built first and destroyed
    // last.
    SlowSource source;
    PrintDesignStore store{source.state, [this](ClosingPreviewModel record) {
                               // at() throws if more saves reach the source than the test planned
                               // waits for.
                               const auto wait = source.waits.at(std::size_t(source.calls++));
                               return slowSave(source, wait, std::move(record));
                           }};
};

}  // namespace

TEST_F(PrintDesignStoreTest, SavesRunInTheOrderAskedEvenWhenLaterOnesWouldFinishFirst) {
    // Side by side these would end as AB, ABC, A; queued they end at about 90, 95 and 125 ms, well
    // within the 300 ms run.
    source.waits = {90ms, 5ms, 30ms};
    std::vector<QCoro::Task<Result<void>>> tasks;
    for (const char* name : {"A", "AB", "ABC"}) tasks.push_back(store.save(named(QString::fromLatin1(name))));
    EXPECT_EQ(store.pending(), 3);
    run(source, 300ms);
    EXPECT_EQ(source.stored, (QStringList{"A", "AB", "ABC"}));
    EXPECT_EQ(store.pending(), 0);
    EXPECT_EQ(std::get<ClosingPreviewModel>(*store.record()).businessName, QStringLiteral("ABC"));
    for (auto& task : tasks) EXPECT_TRUE(task.isReady());
}

TEST_F(PrintDesignStoreTest, ARecordPublishedBeforeTheNewestSaveIsNotTheOneToShow) {
    source.waits = {10ms, 10ms};
    std::vector<QString> seen;  // what the store answers at each publication
    std::vector<bool> current;
    QObject::connect(&store, &NotifierBase::changed, [&] {
        seen.push_back(std::get<ClosingPreviewModel>(*store.record()).businessName);
        current.push_back(store.isCurrent());
    });
    auto first = store.save(named("P"));
    auto second = store.save(named("Pa"));
    run(source, 100ms);
    // "P" was published while "Pa" waited: the store kept answering "Pa".
    EXPECT_EQ(seen, (std::vector<QString>{"Pa", "Pa"}));
    // The first publication comes with "Pa" still waiting, hence false; the second is "Pa" itself.
    EXPECT_EQ(current, (std::vector<bool>{false, true}));

    // A publication of its own (another screen's store) shows once nothing waits.
    source.state.set(AsyncValue<ClosingPreviewModel>::data(named("Otro")));
    EXPECT_EQ(seen.back(), QStringLiteral("Otro"));
    EXPECT_TRUE(current.back());
}

TEST_F(PrintDesignStoreTest, AFailedSaveAnswersItsErrorAndTheNextOnesStillRun) {
    source.fail = true;
    source.waits = {10ms, 10ms};
    auto failing = store.save(named("falla"));
    auto next = store.save(named("bien"));
    run(source, 100ms);
    ASSERT_TRUE(failing.isReady() && next.isReady());
    EXPECT_EQ(source.stored, QStringList{"bien"});
    EXPECT_TRUE(store.state().isData());
    EXPECT_EQ(std::get<ClosingPreviewModel>(*store.record()).businessName, QStringLiteral("bien"));
}

TEST_F(PrintDesignStoreTest, ARecordOfTheOtherDocumentIsRefused) {
    // With no waits planned, a save that got through to the source would throw at at().
    source.waits = {};
    bool refused = false;
    auto check = [&]() -> QCoro::Task<void> {
        QCoro::Task<Result<void>> saving = store.save(BillingPreviewModel{});
        const Result<void> result = co_await std::move(saving);
        refused = !result.ok();
    };
    auto task = check();
    run(source, 20ms);
    EXPECT_TRUE(refused);
    EXPECT_EQ(source.calls, 0);
}
