/*
 * Checks how phones that ask for access to a business are read, listed and answered, against an
 * in-memory cloud. The fixture joins a manual clock, timers built on it and a cloud using both, so
 * retry waits are measured without real waiting. Tests put documents straight into the store, call
 * the service's static functions through drive() and then read the store back. Failures are queued
 * with failNext() before the call that is to meet them. The lenient parsing of MobileDevice is
 * tested first, without any cloud.
 */
#include "infrastructure/services/mobile/mobile_device_access_service.h"
#include "infrastructure/services/cloud/cloud_errors.h"
#include "infrastructure/services/cloud/cloud_identity.h"
#include "support/cloud/cloud_test_support.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using platform::CloudMap;
using platform::CloudTimestamp;
using platform::CloudValue;

namespace {

class MobileDeviceAccessServiceTest : public testing::Test {
protected:
    test_support::MemoryCloudStore& store() { return *cloud.store; }
    QString device(const QString& id) const { return QStringLiteral("negocios/neg1/dispositivos/") + id; }

    // Declaration order matters: timers is given a pointer to clock and cloud takes both, and
    // members are built from top to bottom.
    ManualClock clock{QDateTime(QDate(2026, 10, 3), QTime(10, 0), Qt::UTC)};
    ManualTimers timers{&clock};
    test_support::MemoryCloud cloud{clock, timers};
};

TEST(MobileDevice, ReadsDocumentsLeniently) {
    const MobileDevice bare = MobileDevice::fromDoc(QStringLiteral("d1"), std::nullopt);
    EXPECT_EQ(bare.name, QStringLiteral("Celular"));
    EXPECT_EQ(bare.platform, QString());
    EXPECT_EQ(bare.state, QStringLiteral("pendiente"));
    EXPECT_FALSE(bare.previouslyApproved);
    EXPECT_FALSE(bare.requestedAt);

    // Each value has the wrong type for its field, except the platform: a number as name falls
    // back to the default, and a text as time gives no time instead of an error.
    const MobileDevice odd = MobileDevice::fromData(QStringLiteral("d2"), {{QStringLiteral("nombre"), 5},
                                                                           {QStringLiteral("previo"), "true"},
                                                                           {QStringLiteral("solicitadoEn"), "ayer"},
                                                                           {QStringLiteral("plataforma"), "ios"}});
    EXPECT_EQ(odd.name, QStringLiteral("Celular"));
    EXPECT_EQ(odd.platform, QStringLiteral("ios"));
    EXPECT_FALSE(odd.previouslyApproved);  // only exactly true counts
    EXPECT_FALSE(odd.requestedAt);

    const MobileDevice full =
        MobileDevice::fromData(QStringLiteral("d3"), {{QStringLiteral("previo"), true},
                                                      {QStringLiteral("estado"), "aprobado"},
                                                      {QStringLiteral("solicitadoEn"), CloudTimestamp{1'000'000}}});
    EXPECT_TRUE(full.previouslyApproved);
    EXPECT_EQ(full.state, QStringLiteral("aprobado"));
    // CloudTimestamp counts microseconds, so 1'000'000 of them come out as 1000 ms.
    EXPECT_EQ(full.requestedAt->toMSecsSinceEpoch(), 1000);
}

TEST_F(MobileDeviceAccessServiceTest, WatchAllNewestFirstAndPendingOnly) {
    store().put(device(QStringLiteral("a")), {{QStringLiteral("solicitadoEn"), CloudTimestamp{1'000}}});
    store().put(device(QStringLiteral("b")),
                {{QStringLiteral("estado"), "aprobado"}, {QStringLiteral("solicitadoEn"), CloudTimestamp{9'000}}});
    store().put(device(QStringLiteral("c")), {{QStringLiteral("estado"), "pendiente"}});
    auto all = MobileDeviceAccessService::watchAll(QStringLiteral("neg1"));
    auto pending = MobileDeviceAccessService::watchPending(QStringLiteral("neg1"));
    QSignalSpy allSpy(all.get(), &MobileDeviceWatch::devices);
    QSignalSpy pendingSpy(pending.get(), &MobileDeviceWatch::devices);
    // The watches deliver while events are processed, so the test waits until each has emitted
    // once; last() is read only after that.
    ASSERT_TRUE(test_support::processUntil([&] { return allSpy.count() == 1 && pendingSpy.count() == 1; }));
    std::vector<QString> ids;
    for (const auto& d : all->last()) ids.push_back(d.id);
    // Ordered by request time, newest first: 9'000, then 1'000, then the device without one.
    EXPECT_EQ(ids, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    // "a" has no state and so reads as pending, but the store filters on the field itself.
    ASSERT_EQ(pending->last().size(), 1u);
    EXPECT_EQ(pending->last()[0].id, QStringLiteral("c"));
}

TEST_F(MobileDeviceAccessServiceTest, SetStatusWritesTheAnswerWithServerTime) {
    store().put(device(QStringLiteral("d1")),
                {{QStringLiteral("estado"), "pendiente"}, {QStringLiteral("nombre"), "Moto"}});
    EXPECT_TRUE(test_support::drive(
        MobileDeviceAccessService::setStatus(QStringLiteral("neg1"), QStringLiteral("d1"), QStringLiteral("aprobado")),
        timers));
    const CloudMap stored = *store().read(device(QStringLiteral("d1")));
    EXPECT_EQ(stored.at(QStringLiteral("estado")), CloudValue("aprobado"));
    // The name survives because the answer is merged into the stored document instead of replacing
    // it.
    EXPECT_EQ(stored.at(QStringLiteral("nombre")), CloudValue("Moto"));
    EXPECT_EQ(stored.at(QStringLiteral("respondidoEn")), CloudValue(CloudTimestamp::fromDateTime(clock.now())));
}

TEST_F(MobileDeviceAccessServiceTest, AGoneDeviceCountsAsDone) {
    // No such document exists: the answer is true at once, no document is created, and zero
    // elapsed time shows that no retry wait was taken.
    EXPECT_TRUE(test_support::drive(MobileDeviceAccessService::setStatus(
                                        QStringLiteral("neg1"), QStringLiteral("nadie"), QStringLiteral("rechazado")),
                                    timers));
    EXPECT_TRUE(store().documents().empty());
    EXPECT_EQ(timers.elapsed(), 0);
}

TEST_F(MobileDeviceAccessServiceTest, ThreeFailuresWithGrowingWaitsGiveFalse) {
    store().put(device(QStringLiteral("d1")), {});
    // One queued failure for each of the three attempts. A fourth attempt would find the store
    // working and would turn the result into true.
    for (int i = 0; i < 3; ++i)
        store().failNext(FirestoreRestException(QStringLiteral("UNAVAILABLE"), QStringLiteral("sin red")));
    EXPECT_FALSE(test_support::drive(
        MobileDeviceAccessService::setStatus(QStringLiteral("neg1"), QStringLiteral("d1"), QStringLiteral("aprobado")),
        timers));
    // All three waits count, also the one after the last failure; the narrow upper bound rules out
    // a further wait.
    EXPECT_GE(timers.elapsed(), 12'000);  // 2 + 4 + 6 s
    EXPECT_LT(timers.elapsed(), 12'100);
    EXPECT_FALSE(store().read(device(QStringLiteral("d1")))->count(QStringLiteral("estado")));
}

TEST_F(MobileDeviceAccessServiceTest, ABadDeviceIdWritesNothing) {
    // A path error is thrown to the caller, unlike store failures, which end as false. It must
    // arise before the store is contacted, hence zero requests.
    EXPECT_THROW(test_support::drive(MobileDeviceAccessService::setStatus(
                                         QStringLiteral("neg1"), QStringLiteral("../x"), QStringLiteral("aprobado")),
                                     timers),
                 CloudPathException);
    EXPECT_EQ(store().requests(), 0);
}

TEST_F(MobileDeviceAccessServiceTest, EnableApprovalClaimsTheBusinessOnlyWithAUser) {
    cloud.auth->offline = true;  // no user can be signed in
    // Without a user there is no uid to claim the business with, so the call ends normally and
    // leaves the store empty.
    test_support::drive(MobileDeviceAccessService::enableApproval(QStringLiteral("neg1")), timers);
    EXPECT_TRUE(store().documents().empty());

    cloud.auth->offline = false;
    const QString uid = test_support::drive(CloudIdentity::signInAnonymously(), timers);
    store().put(QStringLiteral("negocios/neg1"), {{QStringLiteral("envioPendiente"), CloudMap{}}});
    // Makes the next store request fail, so the claim can only be written by a retry, at least 20
    // s into the test's timer time.
    store().failNext(FirestoreRestException(QStringLiteral("UNAVAILABLE"), QStringLiteral("sin red")));
    test_support::drive(MobileDeviceAccessService::enableApproval(QStringLiteral("neg1")), timers);
    EXPECT_GE(timers.elapsed(), 20'000);
    const CloudMap business = *store().read(QStringLiteral("negocios/neg1"));
    EXPECT_EQ(business.at(QStringLiteral("ownerUid")), CloudValue(uid));
    EXPECT_EQ(business.at(QStringLiteral("aprobacionDispositivos")), CloudValue(true));
    EXPECT_TRUE(business.count(QStringLiteral("envioPendiente")));
}

}  // namespace
