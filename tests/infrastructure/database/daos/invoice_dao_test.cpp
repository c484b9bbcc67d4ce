/*
 * Checks how sales are stored, voided, flagged for upload, watched per closure and read back with
 * their lines. Sales are inserted through InvoiceDao, so its rules for new rows apply to every
 * test here. Being voided and being uploaded are separate states, and several tests combine them.
 * Signals from the change bus and from the watched query are counted, because listeners should
 * hear once per commit and not once per write.
 */
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/invoice_item_dao.h"
#include "infrastructure/database/daos/sales_database_fixture.h"

#include <nlohmann/json.hpp>

// The inherited closureId can be reassigned by a test; sales made afterwards then belong to the
// new closure.
class InvoiceDaoTest : public SalesDatabaseTest {
protected:
    // Customer 1 is the fixture's "Consumidor final". Unlike the credit fields, the synced flag is
    // stored as given, which lets a test start with sales already uploaded.
    qint64 sell(const QDateTime& at, double total = 1000.0, qint64 customer = 1, bool synced = false) {
        InvoiceModel model = sale(at, total);
        model.customerId = customer;
        model.isSynced = synced;
        return InvoiceDao(*db).insertInvoiceModel(model);
    }

    const QDateTime morning{QDate(2024, 3, 1), QTime(9, 0)};
};

TEST_F(InvoiceDaoTest, ANewSaleIsStoredActiveAndNotOnCredit) {
    InvoiceDao invoices(*db);
    // The model claims credit, a balance and a voided status. The insert overrides all three, so a
    // new sale cannot enter the table in such a state.
    InvoiceModel credit = sale(morning);
    credit.isCredit = true;
    credit.balance = 500.0;
    credit.status = QStringLiteral("voided");
    const Invoice stored = *invoices.getInvoiceById(invoices.insertInvoiceModel(credit));
    EXPECT_FALSE(stored.isCredit);
    EXPECT_EQ(stored.balance, 0.0);
    EXPECT_EQ(stored.status, "active");
    EXPECT_EQ(stored.tax, std::nullopt);
    EXPECT_EQ(stored.workShiftId, std::nullopt);
    EXPECT_EQ(stored.date, morning);

    const InvoiceModel full = *invoices.getInvoiceFullById(stored.id);
    EXPECT_EQ(full.customerName, "Consumidor final");
    EXPECT_EQ(full.userName, "vendedor");
    EXPECT_EQ(full.total, 1000.0);
    EXPECT_FALSE(invoices.getInvoiceFullById(9999));
    // The result is the number of rows changed: 1 for a known sale, 0 for an unknown id, without
    // an exception.
    EXPECT_EQ(invoices.voidInvoice(stored.id), 1);
    EXPECT_EQ(invoices.voidInvoice(9999), 0);
    EXPECT_EQ(invoices.getInvoiceById(stored.id)->status, "voided");
}

TEST_F(InvoiceDaoTest, UploadFlags) {
    InvoiceDao invoices(*db);
    // Midnight is the limit. The sales lie one minute before it and one hour, two hours and two
    // and a half hours after it.
    const QDateTime today(QDate(2024, 3, 1), QTime(0, 0));
    const qint64 yesterdaySynced = sell(today.addSecs(-60), 1000.0, 1, true);
    const qint64 todaySynced = sell(today.addSecs(3600), 1000.0, 1, true);
    const qint64 todayVoided = sell(today.addSecs(7200), 1000.0, 1, true);
    const qint64 todayPending = sell(today.addSecs(9000));
    invoices.voidInvoice(todayVoided);

    // One row is changed: yesterday's sale is too old, the voided one is not active, and the
    // pending one already lacks the flag and is not counted.
    EXPECT_EQ(invoices.markActiveUnsyncedSince(today), 1);
    EXPECT_FALSE(invoices.getInvoiceById(todaySynced)->isSynced);
    EXPECT_TRUE(invoices.getInvoiceById(yesterdaySynced)->isSynced);
    EXPECT_TRUE(invoices.getInvoiceById(todayVoided)->isSynced);

    // Voiding does not take a sale off the pending list; it still waits for upload. The list comes
    // newest first.
    invoices.voidInvoice(todayPending);
    std::vector<qint64> pending;
    for (const Invoice& row : invoices.getPendingInvoices()) pending.push_back(row.id);
    EXPECT_EQ(pending, (std::vector<qint64>{todayPending, todaySynced}));

    EXPECT_EQ(invoices.markAsSynced(todaySynced), 1);
    EXPECT_EQ(invoices.markAsSynced(9999), 0);
    // The one sale left is the voided one, so marking all pending covers voided sales too.
    EXPECT_EQ(invoices.markAllPendingAsSynced(), 1);
    EXPECT_TRUE(invoices.getPendingInvoices().empty());
}

TEST_F(InvoiceDaoTest, MarkingManyAsSyncedTakesAnyNumberOfIds) {
    InvoiceDao invoices(*db);
    std::vector<qint64> ids;
    // A single transaction spares 300 separate commits.
    connection().transaction([&] {
        for (int i = 0; i < 300; ++i) ids.push_back(sell(morning.addSecs(i)));
    });
    int reported = 0;
    QObject::connect(&connection().bus(), &TableChangeBus::tablesChanged, [&] { ++reported; });
    // An empty list must mean no sales, not all of them: nothing is written, nothing reported, and
    // 300 stay pending.
    invoices.markManyAsSynced({});
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(invoices.getPendingInvoices().size(), 300u);

    // Beyond SQLite's limit of bound parameters, with ids of rows that are not there.
    std::vector<qint64> many(ids.begin(), ids.begin() + 200);
    // With the 200 real ids this makes 40200, above SQLite's default limit of 32766 parameters.
    // The unknown ids are ignored, and the whole call still reports once.
    for (qint64 missing = 100000; missing < 140000; ++missing) many.push_back(missing);
    invoices.markManyAsSynced(many);
    EXPECT_EQ(invoices.getPendingInvoices().size(), 100u);
    EXPECT_EQ(reported, 1);
}

TEST_F(InvoiceDaoTest, ClosureWatchNamesAndDeliveries) {
    InvoiceDao invoices(*db);
    // Kept aside because closureId is about to be replaced, and the end of the test looks at the
    // first closure again.
    const qint64 firstClosure = closureId;
    sell(morning);
    // Only the status is set, so the update leaves the other columns alone.
    FiscalClosuresCompanion closed;
    closed.status = QStringLiteral("closed");
    db->fiscalClosures().update(closed, QStringLiteral("id = ?"), {firstClosure});
    closureId = openClosure(morning.addDays(1));
    // The id is fixed at 2 because the sales below name that customer by number.
    db->customers().insert([] {
        auto c = CustomersCompanion::insert("Ana", "Cédula Fisica", QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
        c.id = 2;
        return c;
    }());
    const qint64 anasSale = sell(morning.addDays(1), 2500.0, 2);
    const qint64 lostCustomer = sell(morning.addDays(1).addSecs(60), 700.0, 2);
    const qint64 lostSeller = sell(morning.addDays(1).addSecs(120));
    // Neither customer 77 nor user 99 exists, and foreign keys would refuse the change. The watch
    // must keep such sales and show a fallback name instead of dropping them.
    withoutForeignKeys(QStringLiteral("UPDATE invoices SET customer_id = 77 WHERE id = %1").arg(lostCustomer));
    withoutForeignKeys(QStringLiteral("UPDATE invoices SET user_id = 99 WHERE id = %1").arg(lostSeller));

    auto watch = invoices.watchInvoicesByClosure(closureId);
    int deliveries = 0;
    QObject::connect(watch.get(), &WatchedQueryBase::changed, [&] { ++deliveries; });
    ASSERT_TRUE(watch->value());
    // Keyed by id, so the checks do not depend on the order of the list.
    std::map<qint64, InvoiceModel> byId;
    for (const InvoiceModel& m : *watch->value()) byId[m.id] = m;
    ASSERT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId[anasSale].customerName, "Ana");
    EXPECT_EQ(byId[lostCustomer].customerName, "Consumidor final");
    EXPECT_EQ(byId[lostSeller].userName, "Administrador");
    EXPECT_EQ(byId[anasSale].status, "active");

    // One delivery per commit, however many writes it holds; none for a rollback
    // or for tables the watch does not read.
    connection().transaction([&] {
        // An insert and an update in one transaction lead to one delivery, which already shows
        // four sales.
        sell(morning.addDays(1).addSecs(600));
        invoices.voidInvoice(anasSale);
    });
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(watch->value()->size(), 4u);
    EXPECT_THROW(connection().transaction([&] {
        sell(morning.addDays(1).addSecs(700));
        // The exception leaves through transaction(), which rolls the sale back; listeners must
        // not hear of it.
        throw std::runtime_error("cancelada");
    }),
                 std::runtime_error);
    EXPECT_EQ(deliveries, 1);
    addProduct("Pan");
    EXPECT_EQ(deliveries, 1);

    // A change to a customer elsewhere delivers the list again, with the new name.
    CustomersCompanion rename;
    rename.name = QStringLiteral("Ana María");
    db->customers().update(rename, QStringLiteral("id = ?"), {2});
    EXPECT_EQ(deliveries, 2);
    for (const InvoiceModel& m : *watch->value())
        if (m.id == anasSale) {
            EXPECT_EQ(m.customerName, QString::fromUtf8("Ana María"));
            // A voided sale stays in its closure's list, and its status tells it apart.
            EXPECT_TRUE(m.isVoided());
        }

    EXPECT_EQ(invoices.watchInvoicesByClosure(firstClosure)->value()->size(), 1u);
    // An unknown closure gives a present but empty list.
    EXPECT_TRUE(invoices.watchInvoicesByClosure(closureId + 100)->value()->empty());
}

TEST_F(InvoiceDaoTest, SaleLinesWithProductNames) {
    InvoiceItemDao items(*db);
    const qint64 sale = sell(morning, 3500.0);
    const qint64 bread = addProduct("Pan", 1000.0);
    const qint64 gone = addProduct("Viejo", 500.0);
    // The leading 0 is not stored as the id; the database assigns one, and the call returns it.
    const qint64 breadLine = items.insertItemModel({0, sale, bread, 3, 1000.0, 3000.0});
    items.insertItemModel({0, sale, gone, 1, 500.0, 500.0});
    // Leaves a sale line pointing to a product that is gone. The line must survive, under the name
    // "Desconocido".
    withoutForeignKeys(QStringLiteral("DELETE FROM products WHERE id = %1").arg(gone));

    auto lines = items.getItemsWithProductName(sale);
    ASSERT_EQ(lines.size(), 2u);
    std::sort(lines.begin(), lines.end(), [](const SaleLine& a, const SaleLine& b) { return a.total > b.total; });
    // Comparing the text also fixes the key order. The default object type of nlohmann::json would
    // sort the keys and put price before quantity.
    EXPECT_EQ(lines[0].toJson().dump(), R"({"name":"Pan","quantity":3,"price":1000.0,"total":3000.0})");
    EXPECT_EQ(lines[1].name, "Desconocido");
    EXPECT_TRUE(items.getItemsWithProductName(sell(morning)).empty());

    const auto rows = items.getItemsByInvoice(sale);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, breadLine);
    EXPECT_EQ(rows[0].quantity, 3);
    // Foreign keys are in force again here, so a line for a missing sale is refused.
    EXPECT_THROW(items.insertItemModel({0, 9999, bread, 1, 1.0, 1.0}), SqliteError);
}
