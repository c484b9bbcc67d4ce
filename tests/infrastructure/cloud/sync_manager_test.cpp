/*
 * Runs SyncManager against a real local database and an in-memory cloud, from stored invoices to
 * the documents that reach the store. ObservedSync sits between the manager and the real sync
 * service: it records the pending counts, numbers the sale batches and can make one of them throw.
 * SyncManagerTest seeds the rows that an invoice refers to, and its helpers write settings, add
 * sales and count the pending ones. Tests normally call signIn() and settings(true), add sales,
 * run the manager, then compare cloud fields, log lines and the local pending count.
 */
#include "infrastructure/services/cloud/sync_manager.h"
#include "cloud_sync_fixture.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"

#include <nlohmann/json.hpp>

using platform::CloudValue;

namespace {

const QString kBusiness = QStringLiteral("panaderia-x7k2mq");

// The real service, with the pending counts it was given and a batch that
// can be told to fail.
class ObservedSync final : public CloudSyncService {
public:
    explicit ObservedSync(CloudSyncService& real) : _real(real) {}
    QCoro::Task<void> syncSale(QString b, std::optional<QString> c, QString k, int h, qint64 i,
                               std::vector<CloudProductLine> p, double t, std::vector<CloudPaymentLine> m) override {
        return _real.syncSale(b, c, k, h, i, p, t, m);
    }
    QCoro::Task<std::vector<qint64>> syncSalesBatch(QString b, std::vector<PendingCloudSale> s) override {
        // Since this is a plain function and no coroutine, the exception leaves at the call
        // itself, before any task exists. The counter rises first, so it is 1 on the first batch
        // and a failBatch of 0 never matches. A failed batch is counted too.
        if (++batches == failBatch) throw std::runtime_error("sin red");
        return _real.syncSalesBatch(b, s);
    }
    QCoro::Task<void> syncVoidInvoice(std::optional<QString> b, QString k, qint64 i, std::vector<CloudPaymentLine> p,
                                      double t) override {
        return _real.syncVoidInvoice(b, k, i, p, t);
    }
    QCoro::Task<std::vector<qint64>> revertVoidedSales(QString b, std::vector<PendingCloudSale> s) override {
        return _real.revertVoidedSales(b, s);
    }
    QCoro::Task<void> syncClosureOpened(std::optional<QString> b, qint64 c, double a) override {
        return _real.syncClosureOpened(b, c, a);
    }
    QCoro::Task<void> syncClosureReport(std::optional<QString> b, qint64 c, Json r) override {
        return _real.syncClosureReport(b, c, r);
    }
    QCoro::Task<void> syncCashMovement(std::optional<QString> b, qint64 c, qint64 m, QString t, double a, QString me,
                                       std::optional<QString> d, std::optional<QString> u, bool p,
                                       std::optional<QDateTime> at) override {
        return _real.syncCashMovement(b, c, m, t, a, me, d, u, p, at);
    }
    QCoro::Task<void> syncPersonalExpenseFlag(QString b, qint64 c, qint64 m, bool p) override {
        return _real.syncPersonalExpenseFlag(b, c, m, p);
    }
    QCoro::Task<void> retryPendingClosureReports() override { return _real.retryPendingClosureReports(); }
    QCoro::Task<void> retryPendingCashMovements() override { return _real.retryPendingCashMovements(); }
    QCoro::Task<void> retryPendingVoidedInvoices() override { return _real.retryPendingVoidedInvoices(); }
    QCoro::Task<void> reportPendingCount(QString b, qint64 c) override {
        counts.push_back(c);
        return _real.reportPendingCount(b, c);
    }
    QCoro::Task<void> flushPending() override { return _real.flushPending(); }

    std::vector<qint64> counts;
    int batches = 0;
    int failBatch = 0;

private:
    CloudSyncService& _real;
};

class SyncManagerTest : public CloudSyncFixture {
protected:
    SyncManagerTest() {
        db =
            std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(folder.filePath(QStringLiteral("app.sqlite"))));
        seller = db->users().insert(
            UsersCompanion::insert(QStringLiteral("vendedora"),
                                   QStringLiteral("$2a$10$abcdefghijklmnopqrstuuabcdefghijklmnopqrstuvwxyz01234")));
        // The sales of a test hang on this one open closure, so their totals add up in a single
        // cloud document.
        closureId = db->fiscalClosures().insert(
            FiscalClosuresCompanion::insert(QDateTime(QDate(2026, 10, 5), QTime(7, 0)), QStringLiteral("open")));
        cash = db->paymentMethods().insert(PaymentMethodsCompanion::insert(QStringLiteral("Efectivo")));
        bread = db->products().insert(ProductsCompanion::insert(QStringLiteral("Pan"), 500.0));
        SyncManager::Setup setup;
        // The manager gets a borrowed pointer; the fixture goes on owning the preferences, and
        // tests clear and read the same store.
        setup.preferences = [this] { return Result<PreferenceStore*>::success(preferences.get()); };
        setup.log = [this](const QString& message, const std::optional<QString>& error) {
            logged << (error ? message + QStringLiteral(" | ") + *error : message);
        };
        manager = std::make_unique<SyncManager>(*db, observed, std::move(setup));
    }

    // Changes two fields of the model just read, so the other settings stay as stored.
    void settings(bool enabled, std::optional<QString> id = kBusiness) {
        GeneralSettingsModel model = db->generalSettingsDao().getSettings();
        model.cloudSyncEnabled = enabled;
        model.cloudBusinessId = std::move(id);
        db->generalSettingsDao().updateSettings(model);
    }
    // Stores an invoice with one item of two units and one cash payment, each matching the total:
    // 1000 gives 2 x 500. User 0 selects the seeded seller. The invoice is left unsynced, which
    // makes it pending.
    qint64 sale(double total = 1000.0, qint64 user = 0,
                const QDateTime& at = QDateTime(QDate(2026, 10, 5), QTime(9, 0))) {
        const qint64 id =
            db->invoices().insert(InvoicesCompanion::insert(1, closureId, user ? user : seller, at, total, total));
        db->invoiceItems().insert(InvoiceItemsCompanion::insert(id, bread, 2, total / 2, total));
        db->payments().insert(PaymentsCompanion::insert(id, cash, total));
        return id;
    }
    qint64 pending() { return qint64(db->invoiceDao().getPendingInvoices().size()); }
    QStringList progress() const { return logged.filter(QStringLiteral("🤖✅")); }

    std::unique_ptr<AppDatabase> db;
    ObservedSync observed{*service};
    // Declared after db and observed, which it is built on, so it is destroyed before them.
    std::unique_ptr<SyncManager> manager;
    qint64 seller = 0, closureId = 0, cash = 0, bread = 0;
};

TEST_F(SyncManagerTest, PendingSalesGoInSlicesOfThirty) {
    signIn();
    settings(true);
    // The counts are those reported to the cloud: the total at the start, 0 at the end, and with
    // 160 sales also 10 after the fifth slice (160 - 150). 75 sales make slices of 30, 30 and 15,
    // leaving 45, 15 and 0.
    const struct {
        int sales;
        std::vector<qint64> counts;
        QStringList ends;
    } cases[] = {
        {75, {75, 0}, {"Faltan 45.", "Faltan 15.", "Faltan 0."}},
        {160, {160, 10, 0}, {"Faltan 130.", "Faltan 100.", "Faltan 70.", "Faltan 40.", "Faltan 10.", "Faltan 0."}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sales);
        logged.clear();
        observed.counts.clear();
        for (int i = 0; i < c.sales; ++i) sale();
        run(manager->processPendingSales());
        EXPECT_EQ(observed.counts, c.counts);
        const QStringList lines = progress();
        ASSERT_EQ(lines.size(), c.ends.size()) << logged.join('\n').toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].endsWith(c.ends[i])) << lines[i].toStdString();
        EXPECT_TRUE(logged.contains(
            QStringLiteral("🤖 SyncManager: Encontradas %1 ventas pendientes. Procesando...").arg(c.sales)));
        EXPECT_EQ(pending(), 0);
    }
    // 75 + 160 = 235: slices must add to the closure's counter, not overwrite it.
    EXPECT_EQ(
        field(QStringLiteral("negocios/") + kBusiness + QStringLiteral("/ventas_por_cierre/cierre_%1").arg(closureId),
              QStringLiteral("cantidadFacturas")),
        CloudValue(235));
    // The log now holds only the second case. Its first slice covers the highest ids, 235 - 30 + 1
    // = 206, so the newest sales go first.
    EXPECT_TRUE(progress().first().contains(QStringLiteral("(#206–#235)")));
}

TEST_F(SyncManagerTest, AFailedSliceStopsTheRunAndTheNextRunStartsThere) {
    signIn();
    settings(true);
    for (int i = 0; i < 75; ++i) sale();
    // The first slice sends #46–#75 and the second throws, so #1–#45 stay pending. The third slice
    // is not tried, and no closing count is reported.
    observed.failBatch = 2;
    run(manager->processPendingSales());
    EXPECT_EQ(pending(), 45);
    EXPECT_EQ(observed.counts, (std::vector<qint64>{75}));
    EXPECT_EQ(
        logged.filter(QStringLiteral("🤖❌ SyncManager: falló el envío de #16–#45. Error: sin red")).size(), 1)
        << logged.join('\n').toStdString();
    // The wrapper's batch number is already past 2, so nothing throws: 45 sales are left, sent as
    // 30 and 15.
    run(manager->processPendingSales());
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(observed.counts, (std::vector<qint64>{75, 45, 0}));
}

TEST_F(SyncManagerTest, VoidedSalesLeaveTheCloudOnce) {
    signIn();
    settings(true);
    const qint64 sent = sale(700.0);
    run(manager->processPendingSales());
    // Not uploaded before it is voided, so taking it back must subtract nothing; otherwise the
    // cloud total would end at -300.
    const qint64 never = sale(300.0);
    for (qint64 id : {sent, never}) {
        db->invoiceDao().voidInvoice(id);
        // Marks both as unsynced by hand, so the next run picks them up whatever voidInvoice() did
        // to the flag.
        db->connection().execute(QStringLiteral("UPDATE invoices SET is_synced = 0 WHERE id = %1").arg(id));
    }
    observed.counts.clear();
    run(manager->processPendingSales());
    // The second run must find nothing to take back; a repeated reversal would push the totals
    // below zero.
    run(manager->processPendingSales());
    const QString path =
        QStringLiteral("negocios/") + kBusiness + QStringLiteral("/ventas_por_cierre/cierre_%1").arg(closureId);
    EXPECT_EQ(field(path, QStringLiteral("totalVenta")), CloudValue(0.0));
    EXPECT_EQ(field(path, QStringLiteral("cantidadFacturas")), CloudValue(0));
    EXPECT_EQ(logged.filter(QStringLiteral("Reversión de venta anulada aplicada")).size(), 1);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(observed.counts, (std::vector<qint64>{0}));
    EXPECT_EQ(observed.batches, 1);
}

TEST_F(SyncManagerTest, ADeletedUserIsCaja) {
    signIn();
    settings(true);
    // User 999 does not exist, so the invoice can only be stored while foreign key checks are off.
    db->connection().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    const qint64 id = sale(100.0, 999);
    db->connection().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    run(manager->processPendingSales());
    EXPECT_EQ(field(QStringLiteral("negocios/") + kBusiness +
                        QStringLiteral("/ventas_por_cierre/cierre_%1/historial_ventas/%2").arg(closureId).arg(id),
                    QStringLiteral("cajero")),
              CloudValue(QStringLiteral("Caja")));
}

TEST_F(SyncManagerTest, TheSwitchAndTheIdAreRespected) {
    signIn();
    sale();
    const struct {
        bool enabled;
        std::optional<QString> id;
        QString line;
    } cases[] = {{false, kBusiness, QStringLiteral("⏸️ SyncManager: cloudSyncEnabled apagado. Abortando.")},
                 {true, std::nullopt, QStringLiteral("⚠️ SyncManager: No hay Cloud ID. Abortando.")}};
    // Each case breaks just one of the two conditions, and the one sale stays pending for a later
    // run.
    for (const auto& c : cases) {
        settings(c.enabled, c.id);
        logged.clear();
        run(manager->processPendingSales());
        EXPECT_TRUE(logged.contains(c.line)) << logged.join('\n').toStdString();
        EXPECT_EQ(pending(), 1);
    }
    // Nothing pending with the switch off: no count is written either.
    db->invoiceDao().markAllPendingAsSynced();
    settings(false);
    run(manager->processPendingSales());
    EXPECT_TRUE(observed.counts.empty());
    EXPECT_EQ(observed.batches, 0);
}

TEST_F(SyncManagerTest, OverlappingTicksDoNotOverlap) {
    signIn();
    settings(true);
    sale();
    // With the store not answering, the first run stays suspended halfway, which produces the
    // overlap at will.
    cloud.store->silence();
    // Not driven here: the run starts at the call and is already marked as running when control
    // returns.
    auto first = manager->processPendingSales();
    EXPECT_TRUE(manager->isRunning());
    run(manager->processPendingSales());  // returns at once
    EXPECT_EQ(logged.filter(QStringLiteral("Encontradas")).size(), 1);
    cloud.store->speak();
    test_support::advanceUntil(timers, [this] { return !manager->isRunning(); });
    EXPECT_EQ(pending(), 0);
}

TEST_F(SyncManagerTest, TheRepairsRunOnceAndOnlyWithTheSwitchOn) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        preferences->remove(SyncManager::kRepairFalselySynced);
        preferences->remove(SyncManager::kRepairSaleDates);
        // Rows that refer to an invoice go before the invoices, as foreign keys require.
        for (const char* table : {"payments", "invoice_items", "invoices"})
            db->connection().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        settings(enabled);
        // The limit is midnight on 1 August: one minute earlier is left out, midnight itself
        // counts, so 2 of the 3 sales are marked.
        sale(100.0, 0, QDateTime(QDate(2026, 7, 31), QTime(23, 59)));
        sale(100.0, 0, QDateTime(QDate(2026, 8, 1), QTime(0, 0)));
        sale(100.0, 0, QDateTime(QDate(2026, 9, 1), QTime(8, 0)));
        db->invoiceDao().markAllPendingAsSynced();
        logged.clear();
        run(manager->repairFalselySyncedSales());
        run(manager->repairCloudSaleDates());
        EXPECT_EQ(pending(), enabled ? 2 : 0);
        EXPECT_EQ(logged.contains(QStringLiteral("🩹 SyncManager: 2 ventas desde el 01/08 marcadas para reenviar.")),
                  enabled);
        EXPECT_EQ(logged.contains(QStringLiteral("🩹 SyncManager: 0 ventas se reenviarán con su fecha real.")),
                  enabled);
        // Both repairs are recorded as done even with the switch off, so turning it on later does
        // not start them.
        EXPECT_EQ(preferences->getBool(SyncManager::kRepairFalselySynced), true);
        EXPECT_EQ(preferences->getBool(SyncManager::kRepairSaleDates), true);
        // The sales are marked as sent again; had the repair ignored its record, 2 would be
        // pending afterwards.
        db->invoiceDao().markAllPendingAsSynced();
        run(manager->repairFalselySyncedSales());
        EXPECT_EQ(pending(), 0);
    }
}

}  // namespace
