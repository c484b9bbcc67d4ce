// The receivables over the credit shop (2 % of sales on credit, with their
// advances and payments), 1-year (TOLVANO_BENCH_YEARS=1, the default) or
// 5-year: the debtors list (both groups, counts, sums) and one debtor's
// pending invoices and history, each beside the same SQL run raw, and a
// search keystroke over the grouped debtors.

#include "domain/receivables/debtor_groups.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/domain/repositories/receivables/receivables_repository.h"
#include "support/bench_shop.h"
#include "support/raw_sql.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <unordered_map>

namespace {

// Opened (and its indexes checked) before any timing starts.
AppDatabase& shop() {
    static AppDatabase db(AppDatabaseConnection::atPath(creditShopFile()));
    // The comma expression calls connection() for its effect and yields true. As a static
    // initialiser it runs on the first shop() call only, and each benchmark makes that call before
    // its loop, so opening the database is not timed.
    static const bool opened = (db.connection(), true);
    Q_UNUSED(opened);
    return db;
}

// The raw benchmark reads these columns by position: row[1] is the customer, row[3] the total and
// row[4] the balance, so reordering the SELECT list breaks its sums. The LEFT JOIN keeps invoices
// whose customer has no row.
const QString kListSql = QStringLiteral(
    "SELECT i.id, i.customer_id, i.date, i.total, i.balance, i.fiscal_close_id, i.work_shift_id, c.name "
    "FROM invoices i LEFT JOIN customers c ON c.id = i.customer_id "
    "WHERE i.is_credit = 1 AND i.status <> 'voided' ORDER BY i.id");

// The customer with the most credit payments.
qint64 busiestDebtor(AppDatabase& db) {
    // std::get throws unless the value holds a qint64, so the shop needs at least one credit
    // payment with a customer. Customers tied on the count are not ordered further, so either may
    // be returned.
    return std::get<qint64>(db.connection()
                                .queryValue(QStringLiteral("SELECT customer_id FROM credit_payments GROUP BY "
                                                           "customer_id ORDER BY COUNT(*) DESC LIMIT 1"))
                                .storage());
}

void counters(benchmark::State& state, const DebtorGroups& groups, std::size_t invoices) {
    state.counters["credit_invoices"] = double(invoices);
    state.counters["active_debtors"] = double(groups.active.size());
    state.counters["finished_debtors"] = double(groups.finished.size());
}

void BM_ReceivablesList(benchmark::State& state) {
    AppDatabase& db = shop();
    // Declared outside the loop so that the counters can read the last iteration's lists. The
    // groups are built from ledger.invoices, so the invoices must be read first in each pass.
    CreditLedger ledger;
    for (auto _ : state) {
        ledger.invoices = ReceivablesRepository::readCreditInvoices(db.connection());
        ledger.groups = DebtorGrouping::group(ledger.invoices);
        benchmark::DoNotOptimize(ledger.groups.active.data());
    }
    counters(state, ledger.groups, ledger.invoices.size());
}

// The same statement and the same sums by hand.
void BM_ReceivablesList_Raw(benchmark::State& state) {
    AppDatabase& db = shop();
    RawQuery query(db.connection().handle(), kListSql);
    std::size_t rows = 0;
    for (auto _ : state) {
        struct Sum {
            double amount = 0.0;
            int count = 0;
        };
        // Fresh maps for each iteration; kept across iterations, the sums would pile up.
        std::unordered_map<qint64, Sum> active;
        std::unordered_map<qint64, Sum> finished;
        const auto result = query.rows({});
        for (const auto& row : result) {
            const double balance = std::get<double>(row[4]);
            // A balance of at least half a cent makes the invoice active, and anything below
            // counts as paid. With a total of 100.0, a balance of 40.0 adds 40.0 to the active
            // sum, while a balance of 0.004 adds the full 100.0 to the finished one. A customer
            // with both kinds of invoice gets an entry in both maps, and operator[] starts a new
            // entry at zero.
            Sum& sum = (balance >= 0.005 ? active : finished)[std::get<qint64>(row[1])];
            sum.amount += balance >= 0.005 ? balance : std::get<double>(row[3]);
            ++sum.count;
        }
        rows = result.size();
        benchmark::DoNotOptimize(active.size() + finished.size());
    }
    state.counters["credit_invoices"] = double(rows);
}

// The details' reads: the pending invoices out of the list already held,
// and the history on the connection.
void BM_DebtorDetails(benchmark::State& state) {
    AppDatabase& db = shop();
    const qint64 customer = busiestDebtor(db);
    // Read once before the loop, so that the timed part of the pending invoices is only the
    // filtering in memory, not the query.
    const std::vector<InvoiceModel> invoices = ReceivablesRepository::readCreditInvoices(db.connection());
    std::size_t payments = 0;
    for (auto _ : state) {
        const std::vector<InvoiceModel> pending = DebtorGrouping::pendingOf(invoices, customer);
        const std::vector<CreditPaymentEntry> history =
            ReceivablesRepository::readPaymentsOf(db.connection(), customer);
        payments = history.size();
        benchmark::DoNotOptimize(pending.size() + history.size());
    }
    state.counters["payments"] = double(payments);
}

void BM_DebtorDetails_Raw(benchmark::State& state) {
    AppDatabase& db = shop();
    const qint64 customer = busiestDebtor(db);
    // Uses the same 0.005 threshold as the raw list. Unlike the benchmark above, the pending
    // invoices come from the database in each iteration.
    RawQuery pending(db.connection().handle(),
                     QStringLiteral("SELECT id, customer_id, date, total, balance FROM invoices WHERE is_credit = 1 "
                                    "AND customer_id = ? AND status <> 'voided' AND balance >= 0.005 ORDER BY id"));
    // The LEFT JOIN keeps a payment whose invoice has no row, with a null total. Payments of the
    // same date are ordered by id, newest first, so the order is fully determined.
    RawQuery history(db.connection().handle(),
                     QStringLiteral("SELECT cp.*, i.total FROM credit_payments cp LEFT JOIN invoices i ON "
                                    "i.id = cp.invoice_id WHERE cp.customer_id = ? ORDER BY cp.date DESC, cp.id DESC"));
    for (auto _ : state) {
        const auto open = pending.rows({customer});
        const auto paid = history.rows({customer});
        benchmark::DoNotOptimize(open.size() + paid.size());
    }
}

// One keystroke over the larger group.
void BM_SearchKeystroke(benchmark::State& state) {
    AppDatabase& db = shop();
    const DebtorGroups groups = DebtorGrouping::group(ReceivablesRepository::readCreditInvoices(db.connection()));
    // Both branches are lvalues of one type, so this binds to a member of groups without copying
    // it; groups must outlive it. Equal sizes pick the active group.
    const std::vector<Debtor>& larger = groups.finished.size() > groups.active.size() ? groups.finished : groups.active;
    std::size_t found = 0;
    for (auto _ : state) {
        found = DebtorGrouping::search(larger, QStringLiteral("CLIENTE 12")).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["debtors"] = double(larger.size());
    state.counters["found"] = double(found);
}

BENCHMARK(BM_ReceivablesList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceivablesList_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebtorDetails)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DebtorDetails_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
