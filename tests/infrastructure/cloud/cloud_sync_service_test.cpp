/*
 * Checks what the sync service writes to the closure documents and what it keeps for later when it
 * cannot write. Most tests sign in or go offline, run one call, and compare the closure's running
 * totals with the amounts put in. Calls that fail for register entries and voids leave them in a
 * queue in the preferences, which the matching retry call sends; failed sales throw instead and
 * stay with the caller. A recurring check is that sending the same thing again leaves the totals
 * as they were.
 */
#include "cloud_sync_fixture.h"

#include <nlohmann/json.hpp>

using platform::CloudMap;
using platform::CloudTimestamp;
using platform::CloudValue;

namespace {

const QString kBusiness = QStringLiteral("panaderia-x7k2mq");
// Has to end in the same id as kBusiness: the service builds its paths from the id it is given,
// and the checks read below this root.
const QString kRoot = QStringLiteral("negocios/panaderia-x7k2mq");

QString closure(const QString& key) { return kRoot + QStringLiteral("/ventas_por_cierre/") + key; }

class CloudSyncServiceTest : public CloudSyncFixture {};

// An id counts only when sync is enabled and it is long enough: two characters are refused, three
// pass. A missing id gives no result even when enabled.
TEST(CloudSyncServiceRules, EnabledBusinessId) {
    const struct {
        std::optional<QString> id;
        bool enabled;
        std::optional<QString> expected;
    } cases[] = {{QStringLiteral("ab"), true, std::nullopt},
                 {QStringLiteral("abc"), true, QStringLiteral("abc")},
                 {QStringLiteral("abc"), false, std::nullopt},
                 {std::nullopt, true, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(CloudSyncService::enabledBusinessId(c.id, c.enabled), c.expected);
    // Case and space change but the accent stays. The checks on closure totals further down rely
    // on this spelling of the field name.
    EXPECT_EQ(CloudSyncService::paymentField(QStringLiteral("Tarjeta Crédito")),
              QStringLiteral("pagos_tarjeta_crédito"));
}

TEST_F(CloudSyncServiceTest, ASaleGoesToItsClosureAndSumsEachMethodOnce) {
    signIn();
    const struct {
        QString closureId;
        QString key;
    } cases[] = {{QStringLiteral("0"), QStringLiteral("ventas_sin_cierre")},
                 {QString(), QStringLiteral("ventas_sin_cierre")},
                 {QStringLiteral("12"), QStringLiteral("cierre_12")}};
    qint64 invoice = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closureId.toStdString());
        // Raised before use, so the cases send sales 101, 102 and 103. The first two share one
        // document, as closure "0" and an empty closure both mean a sale without a closure.
        ++invoice;
        run(service->syncSale(
            kBusiness, QStringLiteral("ana"), c.closureId, 9, invoice,
            {CloudProductLine{QStringLiteral("Pan"), 2, 500.0, 1000.0}}, 1700.0,
            {CloudPaymentLine{QStringLiteral("Efectivo"), 1000.0}, CloudPaymentLine{QStringLiteral("Efectivo"), 500.0},
             CloudPaymentLine{QStringLiteral("Tarjeta Crédito"), 200.0}}));
        const QString path = closure(c.key);
        const auto sale = doc(path + QStringLiteral("/historial_ventas/") + QString::number(invoice));
        ASSERT_TRUE(sale);
        EXPECT_EQ(sale->at(QStringLiteral("cajero")), CloudValue(QStringLiteral("ana")));
        EXPECT_EQ(sale->at(QStringLiteral("hora_simple")), CloudValue(9));
    }
    // Two sales with cash lines of 1000 and 500 each: 2 x 1500 = 3000. If the second line of a
    // method replaced the first instead of adding to it, this would be 1000.
    EXPECT_EQ(field(closure(QStringLiteral("ventas_sin_cierre")), QStringLiteral("pagos_efectivo")),
              CloudValue(3000.0));
    EXPECT_EQ(field(closure(QStringLiteral("ventas_sin_cierre")), QStringLiteral("cantidadFacturas")), CloudValue(2));
    EXPECT_EQ(field(closure(QStringLiteral("cierre_12")), QStringLiteral("pagos_tarjeta_crédito")), CloudValue(200.0));
    EXPECT_EQ(field(kRoot, QStringLiteral("ownerUid")), CloudValue(QStringLiteral("uid-memoria")));
    // Three sales, one claim: once the business has its owner, later calls do not claim it again.
    // The message shows only the beginning of the id.
    EXPECT_EQ(logged.count(QStringLiteral("☁️ [Internal] Reclamando negocio (pan…)...")), 1)
        << logged.join('\n').toStdString();

    // The void takes out what the sale put in, each method once.
    run(service->syncVoidInvoice(
        kBusiness, QStringLiteral("12"), invoice,
        {CloudPaymentLine{QStringLiteral("Efectivo"), 1000.0}, CloudPaymentLine{QStringLiteral("Efectivo"), 500.0},
         CloudPaymentLine{QStringLiteral("Tarjeta Crédito"), 200.0}},
        1700.0));
    // invoice is still 103, the only sale of cierre_12, so each total returns to nothing: cash
    // 1500 - 1500, sales 1700 - 1700, count 1 - 1.
    EXPECT_EQ(field(closure(QStringLiteral("cierre_12")), QStringLiteral("pagos_efectivo")), CloudValue(0.0));
    EXPECT_EQ(field(closure(QStringLiteral("cierre_12")), QStringLiteral("totalVenta")), CloudValue(0.0));
    EXPECT_EQ(field(closure(QStringLiteral("cierre_12")), QStringLiteral("cantidadFacturas")), CloudValue(0));
    // A second void of the same sale changes nothing.
    run(service->syncVoidInvoice(kBusiness, QStringLiteral("12"), invoice, {}, 1700.0));
    EXPECT_EQ(field(closure(QStringLiteral("cierre_12")), QStringLiteral("cantidadFacturas")), CloudValue(0));
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingVoidedInvoices).empty());
}

TEST_F(CloudSyncServiceTest, ASaleThatCannotBeSentFails) {
    cloud.auth->offline = true;
    // A sale is not queued by the service. The exception tells the caller that the sale is still
    // unsent.
    EXPECT_THROW(run(service->syncSale(kBusiness, std::nullopt, QStringLiteral("1"), 8, 5, {}, 10.0, {})),
                 std::runtime_error);
    EXPECT_TRUE(logged.contains(QStringLiteral("☁️ [Internal] Abortando: sin uid de Firebase Auth.")));
    signIn();
    // Signed in by now, so what is refused here is the blank business id. The different exception
    // type tells the two causes apart.
    EXPECT_THROW(run(service->syncSale(QStringLiteral("  "), std::nullopt, QStringLiteral("1"), 8, 5, {}, 10.0, {})),
                 std::invalid_argument);
    // Neither attempt may leave a trace, not even the business document.
    EXPECT_TRUE(cloud.store->documents().empty());
}

TEST_F(CloudSyncServiceTest, ABatchCountsOnlyTheSalesNotYetInTheCloud) {
    signIn();
    const QString history = closure(QStringLiteral("cierre_7")) + QStringLiteral("/historial_ventas/");
    // Sales 1 and 2 are put straight into the history without touching the closure's totals, so
    // whatever the totals show later was added by the batch itself.
    cloud.store->put(history + QStringLiteral("1"), CloudMap{{QStringLiteral("id"), 1}});
    cloud.store->put(history + QStringLiteral("2"), CloudMap{{QStringLiteral("id"), 2}});
    const QDateTime at(QDate(2026, 10, 4), QTime(16, 5));
    std::vector<PendingCloudSale> sales;
    for (qint64 id : {3, 2, 1})
        sales.push_back(PendingCloudSale{id,
                                         QStringLiteral("7"),
                                         100.0 * double(id),
                                         at,
                                         std::nullopt,
                                         {},
                                         {CloudPaymentLine{QStringLiteral("Efectivo"), 100.0 * double(id)}}});
    const std::vector<qint64> sent = run(service->syncSalesBatch(kBusiness, sales));
    // Sales already in the cloud are reported as sent as well, so the caller can stop offering
    // them. The result follows the order of the input.
    EXPECT_EQ(sent, (std::vector<qint64>{3, 2, 1}));
    // Only sale 3 was new, so it alone counts: 100 x 3 = 300. Counting all three would give 600.
    EXPECT_EQ(field(closure(QStringLiteral("cierre_7")), QStringLiteral("totalVenta")), CloudValue(300.0));
    EXPECT_EQ(field(closure(QStringLiteral("cierre_7")), QStringLiteral("cantidadFacturas")), CloudValue(1));
    EXPECT_EQ(field(closure(QStringLiteral("cierre_7")), QStringLiteral("pagos_efectivo")), CloudValue(300.0));
    for (const char* id : {"1", "2", "3"}) {
        const auto sale = doc(history + QString::fromLatin1(id));
        ASSERT_TRUE(sale);
        // The details are written for all three, including the two that held only an id before.
        // The hour comes from the sale's own time, 16:05, not from the clock at 14:30, and a sale
        // without a cashier gets "Caja".
        EXPECT_EQ(sale->at(QStringLiteral("hora_timestamp")), CloudValue(CloudTimestamp::fromDateTime(at)));
        EXPECT_EQ(sale->at(QStringLiteral("hora_simple")), CloudValue(16));
        EXPECT_EQ(sale->at(QStringLiteral("cajero")), CloudValue(QStringLiteral("Caja")));
    }
    EXPECT_TRUE(logged.contains(QStringLiteral("☁️ 3 ventas subidas a cierre_7 (1 nuevas).")));
    // Sent again: nothing counted twice.
    run(service->syncSalesBatch(kBusiness, sales));
    EXPECT_EQ(field(closure(QStringLiteral("cierre_7")), QStringLiteral("totalVenta")), CloudValue(300.0));
}

TEST_F(CloudSyncServiceTest, ABatchWhoseSecondClosureFailsFailsWhole) {
    signIn();
    // The batch is written closure by closure, and only the second one is refused.
    cloud.store->refuseWritesTo(closure(QStringLiteral("cierre_2")));
    std::vector<PendingCloudSale> sales{{10, QStringLiteral("1"), 50.0, clock.now(), QStringLiteral("ana"), {}, {}},
                                        {11, QStringLiteral("2"), 60.0, clock.now(), QStringLiteral("ana"), {}, {}}};
    EXPECT_THROW(run(service->syncSalesBatch(kBusiness, sales)), FirestoreRestException);
    // What was written for the first closure stays, although the call as a whole throws. Sending
    // the batch again is harmless for it, because sales found in the history are not counted a
    // second time.
    EXPECT_EQ(field(closure(QStringLiteral("cierre_1")), QStringLiteral("totalVenta")), CloudValue(50.0));
    EXPECT_FALSE(doc(closure(QStringLiteral("cierre_2"))));
    // A service built without a setup throws on a batch instead of reporting it as sent.
    EXPECT_THROW(run(CloudDocsSyncService().syncSalesBatch(kBusiness, sales)), std::runtime_error);
}

TEST_F(CloudSyncServiceTest, CashMovementsAreCountedOnceAndCarryTheirFlag) {
    signIn();
    // Upper-case type and negative amount on purpose: the movement is stored as an "ingreso" of
    // 50.0, so the type decides the direction and the sign is dropped.
    run(service->syncCashMovement(kBusiness, 4, 1, QStringLiteral("ADD"), -50.0, QStringLiteral("Efectivo"),
                                  std::nullopt, QStringLiteral("ana"), true));
    for (int i = 0; i < 2; ++i)
        run(service->syncCashMovement(kBusiness, 4, 2, QStringLiteral("withdraw"), 30.0, QStringLiteral("Efectivo"),
                                      QStringLiteral("Almuerzo"), QStringLiteral("ana"), true));
    const QString path = closure(QStringLiteral("cierre_4"));
    const auto income = doc(path + QStringLiteral("/movimientos/1"));
    ASSERT_TRUE(income);
    EXPECT_EQ(income->at(QStringLiteral("tipo")), CloudValue(QStringLiteral("ingreso")));
    EXPECT_EQ(income->at(QStringLiteral("monto")), CloudValue(50.0));
    // The flag was passed as true for this one too, but it is kept only for withdrawals.
    EXPECT_FALSE(income->count(QStringLiteral("gastoPersonal")));
    EXPECT_EQ(field(path + QStringLiteral("/movimientos/2"), QStringLiteral("gastoPersonal")), CloudValue(true));
    EXPECT_EQ(field(path, QStringLiteral("totalIngresos")), CloudValue(50.0));
    // Movement 2 was sent twice and counted once: 30, not 60.
    EXPECT_EQ(field(path, QStringLiteral("totalRetiros")), CloudValue(30.0));
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingCashMovements).empty());
}

TEST_F(CloudSyncServiceTest, WithoutAUserTheRegisterWaitsInQueuesThatSurviveARestart) {
    cloud.auth->offline = true;
    Json report{{"closingNumber", "4"}, {"closedAt", clock.now().toString(Qt::ISODate).toStdString()}};
    run(service->syncClosureReport(kBusiness, 4, report));
    // Movement 9 is queued before 8, so that insertion order and sorted order differ and the check
    // on the first key below can tell them apart.
    run(service->syncCashMovement(kBusiness, 4, 9, QStringLiteral("withdraw"), 30.0, QStringLiteral("Efectivo"),
                                  std::nullopt, std::nullopt, false));
    run(service->syncCashMovement(kBusiness, 4, 8, QStringLiteral("withdraw"), 20.0, QStringLiteral("Efectivo"),
                                  std::nullopt, std::nullopt, false));
    EXPECT_TRUE(cloud.store->documents().empty());

    reopenPreferences();
    service = makeService();
    signIn();
    // The flag of a movement still queued changes the queued movement.
    run(service->syncPersonalExpenseFlag(kBusiness, 4, 9, true));
    // The flag was put into the waiting movement itself, so it needs no entry in the queue of
    // flags.
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingExpenseFlags).empty());
    const Json movements = queue(CloudDocsSyncService::kPendingCashMovements);
    EXPECT_EQ(movements.begin().key(), "9");  // in insertion order
    EXPECT_EQ(movements["9"]["personalExpense"], true);

    run(service->retryPendingClosureReports());
    run(service->retryPendingCashMovements());
    const QString path = closure(QStringLiteral("cierre_4"));
    EXPECT_EQ(field(path, QStringLiteral("cerrado")), CloudValue(true));
    // 30 + 20 = 50: both movements arrived, and the flag set while 9 was waiting went along with
    // it.
    EXPECT_EQ(field(path, QStringLiteral("totalRetiros")), CloudValue(50.0));
    EXPECT_EQ(field(path + QStringLiteral("/movimientos/9"), QStringLiteral("gastoPersonal")), CloudValue(true));
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingCashMovements).empty());
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingClosureReports).empty());
}

// An opening made while the cloud fails is queued like the closing, survives
// a restart and arrives once, stamped with the time it was made.
TEST_F(CloudSyncServiceTest, AnOpeningMadeOfflineArrivesOnceWithItsOwnTime) {
    cloud.auth->offline = true;
    const QDateTime opened = clock.now();
    run(service->syncClosureOpened(kBusiness, 5, 20000.0));
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingClosureOpenings).contains("5"));

    reopenPreferences();
    service = makeService();
    signIn();
    // Half an hour passes between the opening at 14:30 and its sending at 15:00, so a stamp taken
    // at sending time would be noticed.
    clock.advance(30 * 60 * 1000);
    logged.clear();
    run(service->retryPendingClosureReports());
    // The second retry finds the queue empty and must send nothing, which the count of the log
    // message below confirms.
    run(service->retryPendingClosureReports());
    const QString path = closure(QStringLiteral("cierre_5"));
    EXPECT_EQ(field(path, QStringLiteral("abierto")), CloudValue(true));
    EXPECT_EQ(field(path, QStringLiteral("cerrado")), CloudValue(false));
    EXPECT_EQ(field(path, QStringLiteral("montoApertura")), CloudValue(20000.0));
    EXPECT_EQ(field(path, QStringLiteral("fechaApertura")), CloudValue(CloudTimestamp::fromDateTime(opened)));
    EXPECT_EQ(field(path, QStringLiteral("cantidadFacturas")), CloudValue(0));
    EXPECT_EQ(logged.filter(QStringLiteral("Apertura de caja #5 enviada")).size(), 1)
        << logged.join('\n').toStdString();
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingClosureOpenings).empty());
}

// A queued opening that arrives after its closing leaves the closure closed.
TEST_F(CloudSyncServiceTest, ALateOpeningDoesNotOpenAClosedClosureAgain) {
    cloud.auth->offline = true;
    run(service->syncClosureOpened(kBusiness, 6, 15000.0));
    signIn();
    // The closing goes out online while the earlier opening is still in its queue, which brings
    // the two to the cloud in the wrong order.
    run(service->syncClosureReport(kBusiness, 6, Json{{"closingNumber", "6"}}));
    run(service->retryPendingClosureReports());
    const QString path = closure(QStringLiteral("cierre_6"));
    EXPECT_EQ(field(path, QStringLiteral("abierto")), CloudValue(false));
    EXPECT_EQ(field(path, QStringLiteral("cerrado")), CloudValue(true));
    // The late opening still adds its amount; only the open and closed flags are left as the
    // closing set them.
    EXPECT_EQ(field(path, QStringLiteral("montoApertura")), CloudValue(15000.0));
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingClosureOpenings).empty());
}

TEST_F(CloudSyncServiceTest, TheClosureNoticeSaysWhetherTheDayChanged) {
    signIn();
    const struct {
        const char* what;
        Json report;
        // Whether the closing fell on an earlier day than the clock's 5 October: a day back is 4
        // October and expired, 60 s back is 14:29 of the same day and not. Without closedAt the
        // notice counts as not expired.
        bool expired;
    } cases[] = {{"yesterday", Json{{"closedAt", clock.now().addDays(-1).toString(Qt::ISODate).toStdString()}}, true},
                 {"today", Json{{"closedAt", clock.now().addSecs(-60).toString(Qt::ISODate).toStdString()}}, false},
                 {"without closedAt", Json{{"closingNumber", "3"}}, false}};
    qint64 id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        functions.calls.clear();
        run(service->syncClosureReport(kBusiness, ++id, c.report));
        // The notice is sent apart from the report, whose call may return before it; this short
        // step lets the first attempt run.
        tick(std::chrono::milliseconds(1));
        ASSERT_EQ(functions.calls.size(), 1u);
        EXPECT_EQ(functions.calls[0]["name"], "notifyClosureClosed");
        EXPECT_EQ(functions.calls[0]["data"],
                  (Json{{"businessId", kBusiness.toStdString()}, {"closureId", id}, {"expired", c.expired}}));
    }
    // A function that keeps failing is asked three times, at 0, 5 and 25 s.
    functions.calls.clear();
    functions.fail = true;
    run(service->syncClosureReport(kBusiness, 9, Json::object()));
    const auto start = timers.elapsed();
    // Gives the manual time since start at which the given number of calls was reached. Called
    // with rising counts, each wait goes on from the one before.
    const auto attemptsAt = [&](size_t count) {
        test_support::advanceUntil(
            timers, [&] { return functions.calls.size() >= count; }, std::chrono::seconds(40));
        return timers.elapsed() - start;
    };
    EXPECT_LT(attemptsAt(1), 100);
    const auto second = attemptsAt(2);
    EXPECT_GE(second, 5000);
    EXPECT_LT(second, 5200);
    // The pauses are 5 s and then 20 s, so the third try comes at 25 s. The upper bounds leave a
    // little room for the steps in which time is moved.
    const auto third = attemptsAt(3);
    EXPECT_GE(third, 25000);
    EXPECT_LT(third, 25400);
    // Another minute brings no fourth try: three failures end the notice, each with its own log
    // line.
    tick(std::chrono::seconds(60));
    EXPECT_EQ(functions.calls.size(), 3u);
    EXPECT_EQ(logged.filter(QStringLiteral("⚠️ No se pudo avisar el cierre #9 a la app móvil")).size(), 3);
}

TEST_F(CloudSyncServiceTest, AClosureNoticeWaitingToRetryEndsWithTheService) {
    signIn();
    functions.fail = true;
    run(service->syncClosureReport(kBusiness, 9, Json::object()));
    test_support::advanceUntil(
        timers, [&] { return !functions.calls.empty(); }, std::chrono::seconds(1));
    service.reset();  // the notice now waits 5 s for its second try
    // Goes well past the second and third tries, at 5 s and 25 s; the count stays at one because
    // nothing may run on behalf of a destroyed service.
    tick(std::chrono::seconds(60));
    EXPECT_EQ(functions.calls.size(), 1u);
}

TEST_F(CloudSyncServiceTest, FlushWaitsForRunningUploadsAtMostEightSeconds) {
    const auto start = timers.elapsed();
    run(service->flushPending());
    // With nothing under way the flush returns without any manual time passing.
    EXPECT_EQ(timers.elapsed(), start);

    signIn();
    // A silent store leaves the upload below suspended, so the flush has something to wait for
    // that does not end by itself.
    cloud.store->silence();
    auto upload = service->syncCashMovement(kBusiness, 1, 1, QStringLiteral("add"), 5.0, QStringLiteral("Efectivo"),
                                            std::nullopt, std::nullopt, false);
    const auto before = timers.elapsed();
    run(service->flushPending());
    // The flush gives up after 8 s and returns normally, so leaving the program is not held up by
    // a cloud that does not answer.
    EXPECT_GE(timers.elapsed() - before, 8000);
    EXPECT_LT(timers.elapsed() - before, 8100);
    EXPECT_TRUE(logged.contains(QStringLiteral("☁️ Esperando 1 envío(s) de caja antes de salir…")));
    // Lets the suspended upload get its answer before the test ends.
    cloud.store->speak();
}

TEST_F(CloudSyncServiceTest, OneBadEntryDoesNotBlockItsQueue) {
    signIn();
    // The shape in which a movement waits in the queue. Entry "2" below lacks most of these fields
    // and has a text where the closure number belongs.
    Json good{{"businessId", kBusiness.toStdString()},
              {"closureId", 3},
              {"movementId", 1},
              {"type", "withdraw"},
              {"amount", 10.0},
              {"method", "Efectivo"},
              {"description", nullptr},
              {"user", nullptr},
              {"at", "2026-10-05T10:00:00.000"},
              {"personalExpense", false}};
    Json other = good;
    other["movementId"] = 3;
    Json stored{{"1", good}, {"2", Json{{"closureId", "x"}}}, {"3", other}};
    ASSERT_TRUE(
        preferences->setString(CloudDocsSyncService::kPendingCashMovements, QString::fromStdString(stored.dump())));
    run(service->retryPendingCashMovements());
    // Entries 1 and 3, on both sides of the bad one, arrive: 10 + 10 = 20. The bad one is dropped
    // with a message naming its key, so it does not come up again at every retry.
    EXPECT_EQ(field(closure(QStringLiteral("cierre_3")), QStringLiteral("totalRetiros")), CloudValue(20.0));
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingCashMovements).empty());
    EXPECT_EQ(
        logged.filter(QStringLiteral("⚠️ Se descartó una entrada ilegible de cloud_pending_cash_movements (2)"))
            .size(),
        1)
        << logged.join('\n').toStdString();

    // A value that cannot be read at all stays as stored.
    ASSERT_TRUE(preferences->setString(CloudDocsSyncService::kPendingClosureReports, QStringLiteral("{roto")));
    run(service->retryPendingClosureReports());
    // Here no single entry can be picked out, so the text is kept and the failure logged, rather
    // than overwriting it with an empty queue.
    EXPECT_EQ(preferences->getString(CloudDocsSyncService::kPendingClosureReports), QStringLiteral("{roto"));
    EXPECT_EQ(logged.filter(QStringLiteral("⚠️ No se pudieron reintentar los reportes de cierre")).size(), 1);
}

TEST_F(CloudSyncServiceTest, AFailedVoidIsQueuedAndRetried) {
    signIn();
    run(service->syncSale(kBusiness, std::nullopt, QStringLiteral("5"), 10, 77, {}, 900.0, {}));
    // Set after the sale has gone through, so the failure strikes the void.
    cloud.store->failNext(FirestoreRestException(QStringLiteral("UNAVAILABLE"), QStringLiteral("sin red")));
    run(service->syncVoidInvoice(kBusiness, QStringLiteral("5"), 77, {}, 900.0));
    // The failed void does not throw; it waits under the invoice id. The total stays at 900 until
    // the retry takes it back to 0.
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingVoidedInvoices).contains("77"));
    EXPECT_EQ(field(closure(QStringLiteral("cierre_5")), QStringLiteral("totalVenta")), CloudValue(900.0));
    run(service->retryPendingVoidedInvoices());
    EXPECT_EQ(field(closure(QStringLiteral("cierre_5")), QStringLiteral("totalVenta")), CloudValue(0.0));
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingVoidedInvoices).empty());
}

}  // namespace

namespace {

// Passes everything on to the real files and counts the writes, so a test can see how often the
// preference file is rewritten.
class CountingFiles final : public PreferenceFiles {
public:
    bool exists(const QString& path) const override { return system().exists(path); }
    Result<QByteArray> read(const QString& path) const override { return system().read(path); }
    bool rename(const QString& from, const QString& to) override { return system().rename(from, to); }
    Result<void> empty(const QString& path) override { return system().empty(path); }
    Result<void> write(const QString& path, const QByteArray& bytes) override {
        ++writes;
        return system().write(path, bytes);
    }
    int writes = 0;
};

TEST_F(CloudSyncServiceTest, ARetryWritesItsQueueOnce) {
    cloud.auth->offline = true;
    CountingFiles files;
    preferences = PreferenceStore::open(prefsPath(), files);
    for (qint64 id = 1; id <= 3; ++id)
        run(service->syncCashMovement(kBusiness, 2, id, QStringLiteral("withdraw"), 10.0, QStringLiteral("Efectivo"),
                                      std::nullopt, std::nullopt, false));
    // Each movement queued offline is written at once, so that it would survive a crash: three
    // movements, three writes.
    EXPECT_EQ(files.writes, 3);
    signIn();
    run(service->retryPendingCashMovements());
    // The retry sends all three and removes them with a single write, 3 + 1 = 4. One write per
    // sent movement would give 6.
    EXPECT_EQ(files.writes, 4);
    EXPECT_TRUE(queue(CloudDocsSyncService::kPendingCashMovements).empty());
    EXPECT_EQ(field(closure(QStringLiteral("cierre_2")), QStringLiteral("totalRetiros")), CloudValue(30.0));
    // The store still refers to files, a local of this test, so it has to go before the fixture's
    // own teardown.
    preferences.reset();
}

}  // namespace

namespace {

TEST_F(CloudSyncServiceTest, TheCatchUpSkipsASaleTheCheckoutIsStillSending) {
    signIn();
    // Has the business claimed by an ordinary sale beforehand, so the silence that follows catches
    // sale 40 itself and not the claim.
    run(service->syncSale(kBusiness, std::nullopt, QStringLiteral("3"), 8, 1, {}, 10.0, {}));  // claims first
    cloud.store->silence();
    bool liveDone = false;
    // The lambda is kept in a variable because the coroutine reaches its captures through it after
    // each suspension; it must outlive the task.
    auto liveUpload = [&]() -> QCoro::Task<void> {
        co_await service->syncSale(kBusiness, std::nullopt, QStringLiteral("3"), 8, 40, {}, 250.0, {});
        liveDone = true;
    };
    auto live = liveUpload();
    std::optional<std::vector<qint64>> sent;
    std::vector<PendingCloudSale> sales{{40, QStringLiteral("3"), 250.0, clock.now(), std::nullopt, {}, {}},
                                        {41, QStringLiteral("3"), 100.0, clock.now(), std::nullopt, {}, {}}};
    auto catchUp = [&]() -> QCoro::Task<void> { sent = co_await service->syncSalesBatch(kBusiness, sales); };
    // Starts while sale 40 is still waiting for the silent store, which is the overlap under test.
    auto batch = catchUp();
    cloud.store->speak();
    test_support::advanceUntil(timers, [&] { return liveDone && sent; });
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, (std::vector<qint64>{41}));  // 40 stays pending for the checkout to mark
    // 10 from the claiming sale, 250 from the checkout and 100 from the batch make 360. Had the
    // batch sent 40 as well, its 250 could have been counted twice, giving 610.
    EXPECT_EQ(field(closure(QStringLiteral("cierre_3")), QStringLiteral("totalVenta")), CloudValue(360.0));
}

}  // namespace
