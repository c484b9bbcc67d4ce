/*
 * Checks document selection and change notices. The CloudDocsSelect tests run over the memory
 * store and the REST client, filling the store through backing() and comparing the ids that select
 * and watchLast give, order included. The last two tests stand apart: one checks that the memory
 * store pushes changes to its watchers without polling, the other that a timestamp converts to
 * local time.
 */
#include "cloud_fixture.h"
#include "infrastructure/services/cloud/cloud_docs.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace std::chrono_literals;
using cloud_testing::StoreKind;
using platform::CloudDocument;
using platform::CloudList;
using platform::CloudMap;
using platform::CloudTimestamp;
using platform::CloudValue;
using test_support::awaitReal;

namespace {

class CloudDocsSelect : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::memory)
            memory = std::make_unique<test_support::MemoryCloud>(clock, timers);
        else
            rest = std::make_unique<cloud_testing::RestCloud>(clock, timers);
    }

    test_support::MemoryCloudStore& backing() { return memory ? *memory->store : rest->server.store(); }
    // Reduces an answer to its ids in the order received, so one comparison covers both content
    // and order.
    static QStringList ids(const std::vector<CloudDocument>& documents) {
        QStringList found;
        for (const CloudDocument& document : documents) found << document.id;
        return found;
    }
    // Gives a time m minutes past nine, so the minute alone decides how documents sort.
    static CloudValue minute(int m) {
        return CloudTimestamp::fromDateTime(QDateTime(QDate(2026, 12, 15), QTime(9, m), Qt::UTC));
    }

    // Built before the clouds that use them and, by member order, destroyed after them.
    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC)};
    ManualTimers timers{&clock};
    std::unique_ptr<test_support::MemoryCloud> memory;
    std::unique_ptr<cloud_testing::RestCloud> rest;
};

TEST_P(CloudDocsSelect, EqualAndInConditionsOrderAndLimit) {
    const QString chats = QStringLiteral("support_chats");
    // An empty at leaves createdAt out entirely, which is not the same as storing null.
    auto put = [&](const char* id, const char* device, const char* status, std::optional<int> at) {
        CloudMap data{{QStringLiteral("deviceUid"), device}, {QStringLiteral("status"), status}};
        if (at) data[QStringLiteral("createdAt")] = minute(*at);
        backing().put(chats + QLatin1Char('/') + QLatin1String(id), data);
    };
    put("a", "u1", "waiting", 5);
    put("b", "u1", "closed", 9);
    put("c", "u1", "active", 7);
    put("d", "u2", "active", 8);
    put("e", "u1", "active", std::nullopt);  // no createdAt: out of an ordered answer
    put("f", "u1", "missed", 1);

    // Both conditions must hold: b and f drop out by status, d by device. No order is given, so
    // the answer comes by id, and e appears although it has no createdAt.
    platform::CloudQuery open;
    open.equal = {{QStringLiteral("deviceUid"), CloudValue("u1")}};
    open.in = {{QStringLiteral("status"), CloudList{"waiting", "active"}}};
    EXPECT_EQ(ids(awaitReal(CloudDocs::select(chats, open))), (QStringList{"a", "c", "e"}));

    // By createdAt, newest first: b at 9, c at 7, a at 5. The limit of 3 cuts off f at 1, and e is
    // left out because it lacks the field.
    platform::CloudQuery newest;
    newest.equal = {{QStringLiteral("deviceUid"), CloudValue("u1")}};
    newest.order = platform::CloudOrder{QStringLiteral("createdAt"), true};
    newest.limit = 3;
    EXPECT_EQ(ids(awaitReal(CloudDocs::select(chats, newest))), (QStringList{"b", "c", "a"}));

    // Turned round, the same documents run f, a, c, b, and the limit keeps the first two.
    newest.order->descending = false;
    newest.limit = 2;
    EXPECT_EQ(ids(awaitReal(CloudDocs::select(chats, newest))), (QStringList{"f", "a"}));
}

TEST_P(CloudDocsSelect, WatchLastGivesTheNewestOldestFirst) {
    const QString messages = QStringLiteral("support_chats/c1/messages");
    for (int m = 1; m <= 5; ++m)
        backing().put(messages + QStringLiteral("/m%1").arg(m), {{QStringLiteral("at"), minute(m)}});
    // Newer than the rest but in another chat; it would take the last place if the watch looked
    // beyond its own collection.
    backing().put(QStringLiteral("support_chats/c2/messages/ajeno"), {{QStringLiteral("at"), minute(20)}});
    auto watch = CloudDocs::watchLast(messages, QStringLiteral("at"), 3);
    QSignalSpy spy(watch.get(), &CloudQueryWatch::documents);
    ASSERT_TRUE(test_support::processUntil([&] { return spy.count() == 1; }));
    // The limit picks the three newest, and the list then runs from old to new, as a chat is read.
    EXPECT_EQ(ids(watch->last()), (QStringList{"m3", "m4", "m5"}));

    // m6 enters at the end and m4 becomes the oldest, because the window stays at three. The
    // memory store has already told the watch when put returns, so time is moved just for REST.
    backing().put(messages + QStringLiteral("/m6"), {{QStringLiteral("at"), minute(6)}});
    if (rest) {
        timers.advance(CloudDocs::kPollInterval);  // the REST store's snapshots come from polling
        ASSERT_TRUE(test_support::processUntil([&] { return spy.count() == 2; }));
    }
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(ids(watch->last()), (QStringList{"m4", "m5", "m6"}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, CloudDocsSelect, testing::Values(StoreKind::memory, StoreKind::rest),
                         cloud_testing::storeName);

// Covers the memory store alone, since its watches are pushed and not polled. Each real change to
// the watched document gives exactly one snapshot, whether it comes from the store directly or
// through CloudDocs::update.
TEST(MemoryCloudStorePush, AWatchIsToldOfEachChangeAndLetsGoWhenDropped) {
    ManualClock clock;
    ManualTimers timers(&clock);
    test_support::MemoryCloud cloud(clock, timers);
    const QString path = QStringLiteral("support_chats/c1");
    auto watch = CloudDocs::watch(path);
    QSignalSpy spy(watch.get(), &CloudDocWatch::snapshot);
    ASSERT_TRUE(test_support::processUntil([&] { return spy.count() == 1; }));
    EXPECT_EQ(timers.pending(), 0);  // no polling

    cloud.store->put(path, {{QStringLiteral("status"), "active"}});
    EXPECT_EQ(spy.count(), 2);  // at once, without moving time
    cloud.store->put(QStringLiteral("support_chats/c2"), {{QStringLiteral("status"), "active"}});
    cloud.store->put(path, {{QStringLiteral("status"), "active"}});
    EXPECT_EQ(spy.count(), 2);  // another document, then the same data
    awaitReal(CloudDocs::update(path, {{QStringLiteral("status"), "closed"}}));
    EXPECT_EQ(spy.count(), 3);
    cloud.store->remove(path);
    EXPECT_EQ(spy.count(), 4);
    EXPECT_FALSE(watch->last());

    EXPECT_EQ(cloud.store->listeners(), 1);
    // Destroying the watch must remove its listener. The put afterwards would otherwise notify an
    // object that is gone.
    watch.reset();
    EXPECT_EQ(cloud.store->listeners(), 0);
    cloud.store->put(path, {});
}

TEST(CloudTimestamps, ReadAsLocalDateTimes) {
    const QDateTime moment(QDate(2026, 12, 15), QTime(18, 0, 0, 125), Qt::UTC);
    const QDateTime local = CloudTimestamp::fromDateTime(moment).toLocalDateTime();
    EXPECT_EQ(local.timeSpec(), Qt::LocalTime);
    // QDateTime compares moments, so the local value equals the UTC one although its clock time
    // differs.
    EXPECT_EQ(local, moment);
    // 18:00 UTC less six hours is 12:00, with the 125 milliseconds kept. In another time zone this
    // line would fail.
    EXPECT_EQ(local.time(), QTime(12, 0, 0, 125));  // the tests run at UTC-6
}

}  // namespace
