/*
 * Holds CloudDocs to one contract over two stores: the in-memory cloud and the REST client talking
 * to a fake server. The CloudDocsContract tests run once per store, prepare or inspect data
 * through backing() and act through CloudDocs, so a difference between the stores shows as a
 * failure in one of the two runs. The plain tests after them cover the memory store's failure
 * injection, the path checks and calls without a configured cloud. Time is manual, so polling and
 * time-outs move when a test advances the timers.
 */
#include "cloud_fixture.h"
#include "core/app_error.h"
#include "infrastructure/services/cloud/cloud_docs.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace std::chrono_literals;
using cloud_testing::StoreKind;
using platform::CloudList;
using platform::CloudMap;
using platform::CloudTimestamp;
using platform::CloudValue;
using test_support::awaitReal;

namespace {

// SetUp fills exactly one of memory and rest according to the parameter, and the other stays null.
// The helpers pick the store by testing memory.
class CloudDocsContract : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::memory)
            memory = std::make_unique<test_support::MemoryCloud>(clock, timers);
        else
            rest = std::make_unique<cloud_testing::RestCloud>(clock, timers);
    }

    // Gives direct access to the stored documents, past CloudDocs. A test can so prepare data, or
    // check what was really written, without relying on the calls it is testing.
    test_support::MemoryCloudStore& backing() { return memory ? *memory->store : rest->server.store(); }
    // The memory store counts its own calls, while for REST the HTTP requests are counted. The two
    // numbers need not agree, so compare counts within one run.
    int requests() const { return memory ? memory->store->requests() : int(rest->server.requests().size()); }

    // A fixed moment with milliseconds, so that a server time written by a test can be compared
    // exactly. The clock and timers come before the clouds because members are destroyed in
    // reverse order, and the clouds are built on them.
    ManualClock clock{QDateTime(QDate(2026, 10, 3), QTime(9, 30, 15, 250), Qt::UTC)};
    ManualTimers timers{&clock};
    std::unique_ptr<test_support::MemoryCloud> memory;
    std::unique_ptr<cloud_testing::RestCloud> rest;
};

TEST_P(CloudDocsContract, EmptyIdListAsksNothing) {
    // Compared with the count before the call instead of zero, so requests made while setting up
    // would not matter.
    const int before = requests();
    EXPECT_TRUE(awaitReal(CloudDocs::existingIds(QStringLiteral("negocios/b1/ventas"), {})).isEmpty());
    EXPECT_EQ(requests(), before);
}

TEST_P(CloudDocsContract, ExistingIdsFindsOnlyThoseInTheCollection) {
    backing().put(QStringLiteral("negocios/b1/ventas/7"), {});
    backing().put(QStringLiteral("negocios/b1/ventas/9"), {});
    // Id 8 is among those asked for but lives under another business, so it must not be found.
    backing().put(QStringLiteral("negocios/b2/ventas/8"), {});
    QStringList ids;
    for (int i = 1; i <= 35; ++i) ids << QString::number(i);  // more than one query's worth
    const QSet<QString> found = awaitReal(CloudDocs::existingIds(QStringLiteral("negocios/b1/ventas"), ids));
    EXPECT_EQ(found, (QSet<QString>{QStringLiteral("7"), QStringLiteral("9")}));
}

TEST_P(CloudDocsContract, MissingDocumentReadsAbsentAndFailsUpdate) {
    EXPECT_FALSE(awaitReal(CloudDocs::get(QStringLiteral("negocios/nadie"))).has_value());
    // Unlike set, update needs an existing document. Both stores must report this with the same
    // exception type and code, since callers tell the case apart by them.
    try {
        awaitReal(CloudDocs::update(QStringLiteral("negocios/nadie"), {{QStringLiteral("a"), 1}}));
        FAIL() << "update of a missing document went through";
    } catch (const FirestoreRestException& error) {
        EXPECT_TRUE(error.isNotFound());
        EXPECT_EQ(error.code(), QStringLiteral("not-found"));
    }
    // The failed update must not have created the document on the way.
    EXPECT_TRUE(backing().documents().empty());
}

TEST_P(CloudDocsContract, BatchWhoseSecondWriteFailsAppliesNeither) {
    // The refusal hits the second write, so a store that applied writes one by one would leave
    // cierres/1 behind with its total of 10.
    backing().refuseWritesTo(QStringLiteral("negocios/b1/cierres/2"));
    std::vector<RestWrite> writes{{QStringLiteral("negocios/b1/cierres/1"), {{QStringLiteral("total"), 10}}, false},
                                  {QStringLiteral("negocios/b1/cierres/2"), {{QStringLiteral("total"), 20}}, false}};
    EXPECT_THROW(awaitReal(CloudDocs::commit(writes, 15s)), FirestoreRestException);
    EXPECT_TRUE(backing().documents().empty());
}

TEST_P(CloudDocsContract, NestedIncrementsAndServerTime) {
    // Starting values for the increments: ventas goes 2 + 3 = 5 and monto 1500.5 - 500.5 = 1000.0.
    // The field pagos_sinpe_móvil is absent, so its increment counts from zero and gives 2.0. Its
    // accent also makes it a name that needs care in a field path.
    backing().put(QStringLiteral("negocios/b1"),
                  {{QStringLiteral("envioPendiente"),
                    CloudMap{{QStringLiteral("ventas"), 2}, {QStringLiteral("monto"), 1500.5}}}});
    CloudMap data{
        {QStringLiteral("envioPendiente"), CloudMap{{QStringLiteral("ventas"), RestValue::increment(3)},
                                                    {QStringLiteral("monto"), RestValue::increment(-500.5)},
                                                    {QStringLiteral("pagos_sinpe_móvil"), RestValue::increment(2.0)},
                                                    {QStringLiteral("hora"), RestValue::serverTimestamp}}},
        {QStringLiteral("ultima"), RestValue::serverTimestamp}};
    // The last argument asks for a merge; without it the document would be replaced and the
    // earlier numbers lost.
    awaitReal(CloudDocs::set(QStringLiteral("negocios/b1"), data, true));
    const CloudMap stored = *backing().read(QStringLiteral("negocios/b1"));
    const CloudMap pending = *stored.at(QStringLiteral("envioPendiente")).as<CloudMap>();
    EXPECT_EQ(pending.at(QStringLiteral("ventas")), CloudValue(5));
    EXPECT_EQ(pending.at(QStringLiteral("monto")), CloudValue(1000.0));
    // A whole real stays a real.
    EXPECT_EQ(pending.at(QStringLiteral("pagos_sinpe_móvil")), CloudValue(2.0));
    // The server's time comes from the test's clock, which does not move here, so the nested and
    // the top-level field get the same value.
    const CloudValue now(CloudTimestamp::fromDateTime(clock.now()));
    EXPECT_EQ(pending.at(QStringLiteral("hora")), now);
    EXPECT_EQ(stored.at(QStringLiteral("ultima")), now);
}

TEST_P(CloudDocsContract, MergeKeepsOtherFieldsAndReplaceDoesNot) {
    backing().put(QStringLiteral("negocios/b1"),
                  {{QStringLiteral("ownerUid"), "u1"},
                   {QStringLiteral("config"), CloudMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}}}});
    // The merge reaches into nested maps: config.b changes from 2 to 3, while config.a and
    // ownerUid stay though the data does not mention them.
    awaitReal(CloudDocs::set(QStringLiteral("negocios/b1"),
                             {{QStringLiteral("config"), CloudMap{{QStringLiteral("b"), 3}}}}, true));
    EXPECT_EQ(*backing().read(QStringLiteral("negocios/b1")),
              (CloudMap{{QStringLiteral("ownerUid"), "u1"},
                        {QStringLiteral("config"), CloudMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 3}}}}));
    // Without the merge flag, the written data becomes the whole document.
    awaitReal(CloudDocs::set(QStringLiteral("negocios/b1"), {{QStringLiteral("nuevo"), true}}));
    EXPECT_EQ(*backing().read(QStringLiteral("negocios/b1")), (CloudMap{{QStringLiteral("nuevo"), true}}));
}

TEST_P(CloudDocsContract, ValuesComeBackAsTheyWent) {
    // Values that a careless conversion would change. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold; 1500.0 must not come back as an integer; the timestamp has microseconds, finer
    // than QDateTime keeps. Null and an empty map must stay present and not turn into missing
    // fields.
    const CloudMap data{{QStringLiteral("texto"), "ñandú ✓"},
                        {QStringLiteral("entero"), 9007199254740993LL},
                        {QStringLiteral("real"), 1500.0},
                        {QStringLiteral("si"), true},
                        {QStringLiteral("nada"), nullptr},
                        {QStringLiteral("cuando"), CloudTimestamp{1'790'000'000'123'456}},
                        {QStringLiteral("lista"), CloudList{1, "dos", CloudMap{{QStringLiteral("tres"), 3.5}}}},
                        {QStringLiteral("vacio"), CloudMap{}}};
    // The space in the id also checks that the path survives its way through a URL.
    awaitReal(CloudDocs::set(QStringLiteral("negocios/b1/ventas/v 1"), data));
    EXPECT_EQ(awaitReal(CloudDocs::get(QStringLiteral("negocios/b1/ventas/v 1"))), data);
}

// The movement document marks the work as done. The first call creates it and applies the
// closure's increment with it; the second finds it there, returns false and leaves the total
// alone. A retry after a lost answer therefore keeps totalRetiros at 2500, not 5000.
TEST_P(CloudDocsContract, CreateOnceCountsAMovementOnce) {
    const RestWrite movement{QStringLiteral("negocios/b1/ventas_por_cierre/cierre_4/movimientos/12"),
                             {{QStringLiteral("monto"), 2500.0}},
                             false};
    const std::vector<RestWrite> closure{{QStringLiteral("negocios/b1/ventas_por_cierre/cierre_4"),
                                          {{QStringLiteral("totalRetiros"), RestValue::increment(2500.0)}},
                                          true}};
    EXPECT_TRUE(awaitReal(CloudDocs::createOnce(movement, closure, 20s)));
    EXPECT_FALSE(awaitReal(CloudDocs::createOnce(movement, closure, 20s)));
    EXPECT_EQ(
        backing().read(QStringLiteral("negocios/b1/ventas_por_cierre/cierre_4"))->at(QStringLiteral("totalRetiros")),
        CloudValue(2500.0));
}

// Firestore addresses a transform by field path, and a path cannot point into a list element. The
// write has to fail as a whole, so nothing is stored.
TEST_P(CloudDocsContract, IncrementInsideAListIsRefused) {
    const CloudMap data{{QStringLiteral("pagos"), CloudList{CloudMap{{QStringLiteral("n"), RestValue::increment(1)}}}}};
    try {
        awaitReal(CloudDocs::set(QStringLiteral("negocios/b1"), data));
        FAIL() << "a transform inside a list was written";
    } catch (const FirestoreRestException& error) {
        EXPECT_NE(exceptionMessage(error).indexOf(QStringLiteral("lista")), -1);
    }
    EXPECT_TRUE(backing().documents().empty());
}

TEST_P(CloudDocsContract, QueryByEqualFields) {
    backing().put(QStringLiteral("negocios/b1/dispositivos/a"), {{QStringLiteral("estado"), "pendiente"}});
    backing().put(QStringLiteral("negocios/b1/dispositivos/b"), {{QStringLiteral("estado"), "aprobado"}});
    // Document b differs in estado, so one result is expected.
    const auto found = awaitReal(CloudDocs::query(QStringLiteral("negocios/b1/dispositivos"),
                                                  {{QStringLiteral("estado"), CloudValue("pendiente")}}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, QStringLiteral("a"));
}

TEST_P(CloudDocsContract, WatchEmitsOncePerChangeOnManualTime) {
    const QString path = QStringLiteral("negocios/b1/dispositivos/d1");
    auto watch = CloudDocs::watch(path);
    QSignalSpy spy(watch.get(), &CloudDocWatch::snapshot);
    // The first snapshot arrives without advancing the timers, and it is sent even though the
    // document does not exist.
    ASSERT_TRUE(test_support::processUntil([&] { return spy.count() == 1; }));
    EXPECT_FALSE(watch->last().has_value());  // absent at first

    // Advances one poll interval, then handles events for 300 ms of real time. The condition is
    // never true on purpose: the full wait gives the REST answer time to arrive and lets an
    // unwanted extra snapshot show up in the count.
    auto poll = [&] {
        timers.advance(CloudDocs::kPollInterval);
        test_support::processUntil([&] { return false; }, 300ms);
    };
    poll();
    EXPECT_EQ(spy.count(), 1);  // nothing changed
    backing().put(path, {{QStringLiteral("estado"), "pendiente"}});
    poll();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(watch->last()->at(QStringLiteral("estado")), CloudValue("pendiente"));
    poll();
    EXPECT_EQ(spy.count(), 2);
    // A removal counts as a change too and sends a snapshot without a value.
    backing().remove(path);
    poll();
    EXPECT_EQ(spy.count(), 3);
    EXPECT_FALSE(watch->last().has_value());
}

// Runs each CloudDocsContract test for both kinds, with storeName supplying the suffix that tells
// the runs apart.
INSTANTIATE_TEST_SUITE_P(BothStores, CloudDocsContract, testing::Values(StoreKind::memory, StoreKind::rest),
                         cloud_testing::storeName);

// The memory store's own injections, which the callers' tests lean on.
TEST(MemoryCloudStore, SilenceEndsInTheCallersTimeOut) {
    ManualClock clock;
    ManualTimers timers(&clock);
    test_support::MemoryCloud cloud(clock, timers);
    cloud.store->silence();
    EXPECT_THROW(test_support::drive(CloudDocs::get(QStringLiteral("negocios/b1")), timers), CloudTimeoutException);
    // The default time-out of get is measured on the manual timers, so the test does not sit
    // through it.
    EXPECT_GE(timers.elapsed(), 15'000);
    // Ends the silence first; otherwise the next call would run into the time-out again instead of
    // the injected error.
    cloud.store->speak();
    cloud.store->failNext(FirestoreRestException(QStringLiteral("UNAVAILABLE"), QStringLiteral("sin red")));
    EXPECT_THROW(test_support::drive(CloudDocs::get(QStringLiteral("negocios/b1")), timers), FirestoreRestException);
}

TEST(CloudDocsPaths, ValuesPutIntoPathsAreChecked) {
    struct Case {
        QString id;
        bool valid;
    };
    // An id is refused when it is empty, has a slash, is a single or double dot, or both begins
    // and ends with two underscores around something; "__" alone passes. The length limit is 1500
    // and counts UTF-8 bytes, not characters: 751 times ñ, at two bytes each, is already too long.
    const Case cases[] = {{QStringLiteral("negocio-1"), true},
                          {QStringLiteral("pagos_sinpe_móvil"), true},
                          {QStringLiteral("_x_"), true},
                          {QString(), false},
                          {QStringLiteral("a/b"), false},
                          {QStringLiteral("."), false},
                          {QStringLiteral(".."), false},
                          {QStringLiteral("__x__"), false},
                          {QStringLiteral("__"), true},
                          {QString(1500, QLatin1Char('a')), true},
                          {QString(1501, QLatin1Char('a')), false},
                          {QString(751, QChar(0x00F1)), false}};  // 1,502 bytes in UTF-8
    for (const Case& c : cases) EXPECT_EQ(CloudDocs::isValidId(c.id), c.valid) << c.id.left(20).toStdString();
}

TEST(CloudDocsPaths, BadPathFailsBeforeAnyRequest) {
    ManualClock clock;
    ManualTimers timers(&clock);
    test_support::MemoryCloud cloud(clock, timers);
    // Four segments would make a proper document path, so it is the ".." that is refused here.
    EXPECT_THROW(awaitReal(CloudDocs::get(QStringLiteral("negocios/../x/y"))), CloudPathException);
    EXPECT_THROW(awaitReal(CloudDocs::set(QStringLiteral("negocios/__a__"), {})), CloudPathException);
    EXPECT_THROW(awaitReal(CloudDocs::existingIds(QStringLiteral("negocios/b1/ventas"), {QStringLiteral("a/b")})),
                 CloudPathException);
    // Document paths alternate collection and id, so they have an even number of segments; this
    // one has a single segment.
    EXPECT_THROW(awaitReal(CloudDocs::get(QStringLiteral("negocios"))), CloudPathException);  // a collection
    EXPECT_THROW(CloudDocs::path({QStringLiteral("negocios"), QStringLiteral("x/y")}), CloudPathException);
    // Each of the calls above was stopped by the path check, before the store was asked.
    EXPECT_EQ(cloud.store->requests(), 0);
}

TEST(CloudDocsOff, EveryCallFailsAtOnceWithoutConfiguration) {
    // Removes whatever cloud an earlier test may have installed, so the result does not depend on
    // test order.
    CloudApp::uninstall();
    try {
        awaitReal(CloudDocs::get(QStringLiteral("negocios/b1")));
        FAIL();
    } catch (const CloudNotConfiguredException& error) {
        EXPECT_STREQ(error.what(), "la nube no está configurada en esta instalación");
    }
    // Not awaited: watch returns an object instead of a task, so the exception leaves the call
    // itself.
    EXPECT_THROW(CloudDocs::watch(QStringLiteral("negocios/b1")), CloudNotConfiguredException);
}

}  // namespace
