// The catch-up against the loopback server of the protocol: a till started
// offline sends everything once the cloud is back, and no answer that is not
// the store's own commit result counts as sent.
#include "cloud_fixture.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/services/cloud/cloud_docs_sync_service.h"
#include "infrastructure/services/cloud/cloud_identity.h"
#include "infrastructure/services/cloud/sync_manager.h"
#include "infrastructure/services/preferences/preference_files.h"

#include <gtest/gtest.h>
#include <functional>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using platform::CloudValue;
using test_support::FakeCloudServer;
using test_support::processUntil;

namespace {

const QString kRecoveryBusiness = QStringLiteral("panaderia-r3c0v3");

// Sales and register entries reach the cloud in two ways here. sale() only writes database rows,
// which the manager picks up in its periodic run; openings, movements and reports go straight to
// the service, which keeps what it could not send in the preferences file. pending() and queue()
// show what is left on each way, closureField() what arrived.
class CloudRecovery : public testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    CloudRecovery() {
        CloudDocsSyncService::Setup setup;
        setup.timers = &timers;
        setup.clock = &clock;
        setup.preferences = [this] { return Result<PreferenceStore*>::success(preferences.get()); };
        setup.callFunction = [](QString, Json, std::chrono::milliseconds) -> QCoro::Task<Json> {
            co_return Json::object();
        };
        setup.log = [this](const QString& message, const std::optional<QString>& error) {
            logged << (error ? message + QStringLiteral(" | ") + *error : message);
        };
        // Copied before setup is moved into the service, because the manager gets the same sink
        // and the moved-from setup may no longer hold it.
        const CloudDocsSyncService::Log log = setup.log;
        service = std::make_unique<CloudDocsSyncService>(std::move(setup));

        db =
            std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(folder.filePath(QStringLiteral("app.sqlite"))));
        seller = db->users().insert(
            UsersCompanion::insert(QStringLiteral("vendedora"),
                                   QStringLiteral("$2a$10$abcdefghijklmnopqrstuuabcdefghijklmnopqrstuvwxyz01234")));
        closureId = db->fiscalClosures().insert(
            FiscalClosuresCompanion::insert(QDateTime(QDate(2026, 10, 5), QTime(7, 0)), QStringLiteral("open")));
        cash = db->paymentMethods().insert(PaymentMethodsCompanion::insert(QStringLiteral("Efectivo")));
        card = db->paymentMethods().insert(PaymentMethodsCompanion::insert(QStringLiteral("Tarjeta")));
        bread = db->products().insert(ProductsCompanion::insert(QStringLiteral("Pan"), 500.0));
        GeneralSettingsModel model = db->generalSettingsDao().getSettings();
        // The manager is given the database and the service but no business id, so the switch and
        // the id have to be stored before its first run.
        model.cloudSyncEnabled = true;
        model.cloudBusinessId = kRecoveryBusiness;
        db->generalSettingsDao().updateSettings(model);

        SyncManager::Setup managerSetup;
        managerSetup.preferences = [this] { return Result<PreferenceStore*>::success(preferences.get()); };
        managerSetup.log = log;
        manager = std::make_unique<SyncManager>(*db, *service, std::move(managerSetup));
        // The program's catch-up, on manual time.
        ticking = timers.periodic(SyncManager::kTickInterval, [this] { manager->processPendingSales(); });
        // Taken right after the periodic timer is set, with no manual time passing in between, so
        // that ticks fall at whole multiples of the interval from here. advanceToNextTick() counts
        // on that.
        origin = clock.now();
    }

    ~CloudRecovery() override {
        // Cancelled first, as the 90 s of manual time moved below could otherwise start another
        // run during the teardown.
        ticking.cancel();
        // Handlers capture locals of the test body by reference, and those are gone by now, so the
        // handler is removed before the event loop turns again.
        cloud.server.setMisbehaviour({});
        // A request the server never answered waits on its connection long
        // after its caller gave up; dropping the connections ends it here.
        cloud.server.shutDown();
        // The condition is never true, so this runs the event loop for the full 300 ms of real
        // time, in which the dropped connections can be noticed by their callers.
        processUntil([] { return false; }, 300ms);
        // Lets the closure notices end before the service goes.
        for (int round = 0; round < 3; ++round) {
            timers.advance(30s);
            QCoreApplication::processEvents();
        }
    }

    // Writes the sale to the database only; nothing is sent until a tick. The total is the sum of
    // the payments, and the single item line is two breads at half of it: {{cash, 250}, {card,
    // 750}} gives a total of 1000 and 2 x 500.
    qint64 sale(std::vector<std::pair<qint64, double>> payments) {
        double total = 0;
        for (const auto& [method, amount] : payments) total += amount;
        const qint64 id = db->invoices().insert(
            InvoicesCompanion::insert(1, closureId, seller, QDateTime(QDate(2026, 10, 5), QTime(9, 0)), total, total));
        db->invoiceItems().insert(InvoiceItemsCompanion::insert(id, bread, 2, total / 2, total));
        for (const auto& [method, amount] : payments)
            db->payments().insert(PaymentsCompanion::insert(id, method, amount));
        return id;
    }
    // Manual time up to the next synchronisation tick exactly: time left over
    // would end the waits of the run it starts before any answer could come.
    void advanceToNextTick() {
        // The remainder is the time since the last tick. 200 s after a tick the step is the
        // interval less 200 s; exactly on a tick the remainder is 0 and the step is one whole
        // interval, not zero.
        const qint64 interval = std::chrono::milliseconds(SyncManager::kTickInterval).count();
        timers.advance(std::chrono::milliseconds(interval - origin.msecsTo(clock.now()) % interval));
    }
    // One synchronisation tick on manual time, then the run it starts, in real time.
    void tick() {
        advanceToNextTick();
        ASSERT_TRUE(processUntil([this] { return !manager->isRunning(); }, 20s));
    }
    // Runs the event loop until `done`; with `advancing`, moves manual time on
    // meanwhile, so that waits for answers that never come end (at most 200 s:
    // below one tick).
    bool settle(const std::function<bool()>& done, bool advancing) {
        if (!advancing) return processUntil(done, 20s);
        // Real and manual time take turns: up to 30 ms for answers to come through the sockets,
        // then 2 s for the time-outs. When nothing ends the wait, this costs about 3 s of real
        // time.
        for (int step = 0; step < 100; ++step) {
            if (processUntil(done, 30ms)) return true;
            timers.advance(2s);
        }
        return done();
    }
    QString closurePath() const {
        return QStringLiteral("negocios/") + kRecoveryBusiness +
               QStringLiteral("/ventas_por_cierre/cierre_%1").arg(closureId);
    }
    // A missing document and a missing field both give an empty CloudValue, so a check against a
    // real value fails plainly instead of dereferencing nothing.
    CloudValue closureField(const QString& name) {
        const auto document = cloud.server.store().read(closurePath());
        if (!document) return CloudValue();
        const auto found = document->find(name);
        return found == document->end() ? CloudValue() : found->second;
    }
    qint64 pending() { return qint64(db->invoiceDao().getPendingInvoices().size()); }
    Json queue(const QString& key) const {
        const auto text = preferences->getString(key);
        return text ? Json::parse(text->toStdString()) : Json::object();
    }

    // Declaration order matters: the timers take the clock, the preferences file lies in the
    // folder, and the manager refers to the database and the service. Destruction runs backwards,
    // so the manager goes before both of them, and the cloud outlives all three.
    ManualClock clock{QDateTime(QDate(2026, 10, 5), QTime(14, 30))};
    ManualTimers timers{&clock};
    QTemporaryDir folder;
    std::unique_ptr<PreferenceStore> preferences =
        PreferenceStore::open(folder.filePath(QStringLiteral("shared_preferences.json")), PreferenceFiles::system());
    cloud_testing::RestCloud cloud{clock, timers};
    QStringList logged;
    std::unique_ptr<CloudDocsSyncService> service;
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<SyncManager> manager;
    TimerHandle ticking;
    QDateTime origin;
    qint64 seller = 0, closureId = 0, cash = 0, card = 0, bread = 0;
};

TEST_F(CloudRecovery, ATillStartedOfflineSendsEverythingOnTheFirstTickAfterTheCloudIsBack) {
    cloud.server.shutDown();
    // The start-up's sign-in finds no network.
    EXPECT_THROW(test_support::awaitReal(cloud.startup->signInAnonymously()), std::exception);
    // With no connection these calls still return normally and leave their entries in the queues;
    // the two sales wait as database rows.
    test_support::awaitReal(service->syncClosureOpened(kRecoveryBusiness, closureId, 20000.0));
    sale({{cash, 1000.0}});
    sale({{cash, 250.0}, {card, 750.0}});
    test_support::awaitReal(service->syncCashMovement(kRecoveryBusiness, closureId, 7, QStringLiteral("withdraw"),
                                                      300.0, QStringLiteral("Efectivo"), QStringLiteral("Harina"),
                                                      QStringLiteral("vendedora"), false));
    test_support::awaitReal(service->syncClosureReport(kRecoveryBusiness, closureId,
                                                       Json{{"closedAt", "2026-10-05T14:00:00"}, {"ventas", 2000}}));
    tick();
    EXPECT_EQ(pending(), 2);
    EXPECT_FALSE(CloudIdentity::uid());

    cloud.server.bringUp();
    tick();
    EXPECT_TRUE(CloudIdentity::uid());
    EXPECT_EQ(pending(), 0) << logged.join('\n').toStdString();
    // Two sales of 1000 give 2000; cash is 1000 + 250 = 1250 and card 750. The opening and the
    // report were both waiting, and the closed state has to win: cerrado true, abierto false.
    EXPECT_EQ(closureField(QStringLiteral("cantidadFacturas")), CloudValue(2));
    EXPECT_EQ(closureField(QStringLiteral("totalVenta")), CloudValue(2000.0));
    EXPECT_EQ(closureField(QStringLiteral("pagos_efectivo")), CloudValue(1250.0));
    EXPECT_EQ(closureField(QStringLiteral("pagos_tarjeta")), CloudValue(750.0));
    EXPECT_EQ(closureField(QStringLiteral("totalRetiros")), CloudValue(300.0));
    EXPECT_EQ(closureField(QStringLiteral("cerrado")), CloudValue(true));
    EXPECT_EQ(closureField(QStringLiteral("abierto")), CloudValue(false));
    EXPECT_EQ(closureField(QStringLiteral("montoApertura")), CloudValue(20000.0));
    EXPECT_EQ(queue(CloudDocsSyncService::kPendingClosureOpenings), Json::object());
    EXPECT_EQ(queue(CloudDocsSyncService::kPendingCashMovements), Json::object());
    EXPECT_EQ(queue(CloudDocsSyncService::kPendingClosureReports), Json::object());
    // Tries made while the server was down never reached it, so the single recorded sign-up
    // belongs to the second tick and serves everything sent in it.
    EXPECT_EQ(cloud.server.requestsTo(QStringLiteral("accounts:signUp")).size(), 1u);

    // The next tick finds nothing left: nothing arrives twice.
    tick();
    EXPECT_EQ(closureField(QStringLiteral("cantidadFacturas")), CloudValue(2));
    EXPECT_EQ(closureField(QStringLiteral("totalRetiros")), CloudValue(300.0));
}

TEST_F(CloudRecovery, FailedSignInsBackOffButEveryTickTriesOnce) {
    // The identity service is reached but fails, as behind a captive portal.
    bool failing = true;
    cloud.server.setMisbehaviour([&](const FakeCloudServer::Request& request) -> std::optional<FakeCloudServer::Reply> {
        // Returning nullopt leaves the request to the server's normal answer, so only sign-ups
        // fail, and only while the flag is set.
        if (!failing || !request.path.endsWith(QStringLiteral("accounts:signUp"))) return std::nullopt;
        return FakeCloudServer::Reply{503, "<html>Sin acceso</html>", "text/html"};
    });
    sale({{cash, 1000.0}});
    for (int run = 0; run < 6; ++run) tick();
    // Exactly one per tick: fewer would mean that the back-off outlasts a tick, more that a single
    // run keeps asking.
    EXPECT_EQ(cloud.server.requestsTo(QStringLiteral("accounts:signUp")).size(), 6u);
    EXPECT_EQ(pending(), 1);
    failing = false;
    tick();
    EXPECT_EQ(pending(), 0) << logged.join('\n').toStdString();
    EXPECT_EQ(cloud.server.requestsTo(QStringLiteral("accounts:signUp")).size(), 7u);
}

// Answers to a commit that are not its result, after which the next good tick
// sends the item once.
TEST_F(CloudRecovery, AnAnswerThatIsNotTheCommitsResultKeepsTheItemPending) {
    using Send = FakeCloudServer::Reply::Send;
    const QByteArray oversized = "{\"writeResults\":[" + QByteArray(9 * 1024 * 1024, ' ') + "]}";
    const struct {
        const char* name;
        FakeCloudServer::Reply reply;
    } cases[] = {
        {"html with 200", {200, "<html><body>Inicie sesión en la red</body></html>", "text/html"}},
        {"empty object with 200", {200, "{}"}},
        {"results of too few writes", {200, R"({"writeResults":[{}]})"}},
        {"truncated json", {200, R"({"writeResults":[{},{)"}},
        {"body cut off",
         {200, R"({"writeResults":[{},{},{},{}],"commitTime":"2026-10-05T14:30:00Z"})", "application/json",
          Send::cutOff}},
        {"body above the cap", {200, oversized}},
        {"body above the cap without a length", {200, oversized, "application/json", Send::untilClose}},
        {"connection reset", {200, {}, "application/json", Send::reset}},
        {"no answer past the time-out", {200, {}, "application/json", Send::never}},
    };
    test_support::awaitReal(cloud.startup->signInAnonymously());
    qint64 movement = 100;
    double withdrawn = 0;
    int sales = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Commits misbehave; reads and queries answer as the protocol does.
        bool misbehaving = true;
        cloud.server.setMisbehaviour(
            [&](const FakeCloudServer::Request& request) -> std::optional<FakeCloudServer::Reply> {
                if (!misbehaving || !request.path.endsWith(QStringLiteral(":commit"))) return std::nullopt;
                return c.reply;
            });
        cloud.server.clearRequests();
        logged.clear();
        sale({{cash, 100.0}});
        ++sales;
        ++movement;
        bool sent = false;
        auto sending = [&]() -> QCoro::Task<void> {
            co_await service->syncCashMovement(kRecoveryBusiness, closureId, movement, QStringLiteral("withdraw"), 10.0,
                                               QStringLiteral("Efectivo"), std::nullopt, std::nullopt, false);
            sent = true;
        }();
        // Only the silent case needs manual time to reach its time-out. Moving it in the others
        // could end a wait before the real answer had come through the socket.
        const bool hangs = c.reply.send == Send::never;
        ASSERT_TRUE(settle([&] { return sent; }, hangs));
        EXPECT_TRUE(queue(CloudDocsSyncService::kPendingCashMovements).contains(std::to_string(movement)));

        // tick() would not do here: it waits in real time only, and a run facing a silent server
        // ends only when manual time moves on.
        advanceToNextTick();
        ASSERT_TRUE(settle([this] { return !manager->isRunning(); }, hangs));
        EXPECT_EQ(pending(), 1);
        EXPECT_TRUE(queue(CloudDocsSyncService::kPendingCashMovements).contains(std::to_string(movement)));
        // A batch that went up logs a line with "subidas", so its absence shows that the bad
        // answer was not taken for success.
        EXPECT_TRUE(logged.filter(QStringLiteral("subidas")).isEmpty()) << logged.join('\n').toStdString();
        // Earlier cases left their sales in the closure, but this one must not be in it yet. In
        // the first case there is no document and the value is empty; in the third, sales is 3 and
        // the count is still 2.
        EXPECT_EQ(closureField(QStringLiteral("cantidadFacturas")), sales == 1 ? CloudValue() : CloudValue(sales - 1));

        misbehaving = false;
        tick();
        withdrawn += 10.0;
        EXPECT_EQ(pending(), 0) << logged.join('\n').toStdString();
        EXPECT_EQ(queue(CloudDocsSyncService::kPendingCashMovements), Json::object());
        // Sale and movement are counted once despite the failed tries: after the third case, 3
        // sales and 30.0 withdrawn.
        EXPECT_EQ(closureField(QStringLiteral("cantidadFacturas")), CloudValue(sales));
        EXPECT_EQ(closureField(QStringLiteral("totalRetiros")), CloudValue(withdrawn));
        // The handler refers to c and misbehaving, which end with this round of the loop.
        cloud.server.setMisbehaviour({});
    }
}

}  // namespace
