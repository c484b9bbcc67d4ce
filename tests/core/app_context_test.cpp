/*
 * Tests the provider context and the reference through which a screen reads it. The first group
 * checks when objects are created, shared, replaced and destroyed; the last test checks which
 * publications call a screen back. Small providers at file level serve the tests, and one object
 * type logs its own life into a shared list.
 */
#include "core/providers/app_context.h"
#include "core/providers/provider_ref.h"
#include "core/state/state_notifier.h"

#include <gtest/gtest.h>

#include <QObject>
#include <vector>

namespace {

// Logs its id when built and the negative id when destroyed, so one list shows both orders.
struct Counted {
    explicit Counted(std::vector<int>& log, int id) : log(log), id(id) { log.push_back(id); }
    ~Counted() { log.push_back(-id); }
    std::vector<int>& log;
    int id;
};

std::vector<int> creations;
int made = 0;

const Provider<Counted> firstProvider{"first", [](AppContext&) {
                                          ++made;
                                          return std::make_shared<Counted>(creations, 1);
                                      }};
// Reading the first provider inside the factory makes it a dependency, finished before this object
// exists.
const Provider<Counted> secondProvider{"second", [](AppContext& context) {
                                           context.read(firstProvider);
                                           return std::make_shared<Counted>(creations, 2);
                                       }};

// Declared ahead because the two factories name each other. They run only when read, so defining
// the circle is harmless.
extern const Provider<int> loopA;
const Provider<int> loopB{"loopB", [](AppContext& context) { return std::make_shared<int>(context.read(loopA)); }};
const Provider<int> loopA{"loopA", [](AppContext& context) { return std::make_shared<int>(context.read(loopB)); }};

const Provider<StateHolder<int>> counterProvider{"counter",
                                                 [](AppContext&) { return std::make_shared<StateHolder<int>>(0); }};

}  // namespace

TEST(AppContext, CreatesOnFirstReadKeepsTheObjectAndEndsInReverseOrder) {
    // These globals outlive the test; a repeated run would otherwise start with old entries.
    creations.clear();
    made = 0;
    {
        AppContext context;
        EXPECT_FALSE(context.contains(firstProvider));
        Counted& second = context.read(secondProvider);
        Counted& again = context.read(secondProvider);
        EXPECT_EQ(&second, &again);
        EXPECT_EQ(&context.read(firstProvider), &context.read(firstProvider));
        EXPECT_EQ(made, 1);
        // Only the second was asked for, but its factory read the first: 1 is logged, then 2.
        EXPECT_EQ(creations, (std::vector<int>{1, 2}));
    }
    // The dependent object goes first.
    EXPECT_EQ(creations, (std::vector<int>{1, 2, -2, -1}));
}

TEST(AppContext, EachContextHasItsOwnObjects) {
    AppContext one;
    AppContext two;
    EXPECT_NE(&one.read(counterProvider), &two.read(counterProvider));
}

TEST(AppContext, OverrideReplacesTheFactoryBeforeTheFirstRead) {
    AppContext context;
    StateHolder<int> mine(7);
    context.override(counterProvider, [&](AppContext&) { return AppContext::borrowed(mine); });
    EXPECT_EQ(&context.read(counterProvider), &mine);
    // The object has been read by now, so replacing its factory would leave earlier holders with a
    // different one.
    EXPECT_THROW(context.override(counterProvider, [&](AppContext&) { return AppContext::borrowed(mine); }),
                 std::logic_error);
}

TEST(AppContext, ACircleOfProvidersIsRefusedNotLooped) {
    AppContext context;
    EXPECT_THROW(context.read(loopA), std::logic_error);
    // A failed creation leaves nothing half made behind.
    EXPECT_FALSE(context.contains(loopA));
    // The second attempt must fail in the same way, which shows that no "being created" mark was
    // left from the first.
    EXPECT_THROW(context.read(loopA), std::logic_error);
}

TEST(ProviderRef, WatchCallsBackOnEachPublicationReadDoesNot) {
    AppContext context;
    QObject screen;
    int rebuilds = 0;
    ProviderRef ref(context, &screen, [&] { ++rebuilds; });
    auto& counter = ref.watch(counterProvider);
    ref.watch(counterProvider);  // watching twice still calls back once
    counter.set(1);
    counter.set(2);
    EXPECT_EQ(rebuilds, 2);

    int other = 0;
    ProviderRef reader(context, &screen, [&] { ++other; });
    // The reader only reads, so its own callback stays at 0, while the earlier watcher counts this
    // third publication.
    reader.read(counterProvider).set(3);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(rebuilds, 3);
}
