/*
 * Moves stock through the repository and checks the product's stock together with the ledger row,
 * then checks the report and the low stock count that rest on those tables. The movement tests
 * write with applyMovement and read back with raw SQL, so the repository is not checked against
 * itself. The report and the count go through providers that read on a worker connection. Their
 * tests therefore set filters or settings first, then pump the Qt event loop until the notifier is
 * idle, and only then look at its state.
 */
#include "catalogue_fixture.h"
#include "presentation/providers/notifications/low_stock_alert_count_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <stdexcept>

namespace {

class StockLedgerTest : public CatalogueTest {
protected:
    StockMovementsRepository& movements() { return context.read(stockMovementsRepositoryProvider); }
    // One string per ledger row, columns joined by '|', in insertion order. Only a missing note
    // becomes '-': a missing user shows as NULL.
    QStringList ledger() {
        return rows(
            db.connection(),
            QStringLiteral("SELECT product_id, type, quantity, previous_stock, new_stock, "
                           "reference_invoice_id, user_id, IFNULL(note, '-') FROM stock_movements ORDER BY id"));
    }
    qint64 stockOf(qint64 id) {
        return number(db.connection(), QStringLiteral("SELECT stock FROM products WHERE id = %1").arg(id));
    }
};

TEST_F(StockLedgerTest, EachTypeMovesTheStockItsWay) {
    // The quantity passed is a positive 3 for each type, and the type alone gives the direction:
    // from 10, a sale ends at 10 - 3 = 7 and a purchase at 10 + 3 = 13.
    const struct {
        StockMovementType type;
        qint64 after;
    } cases[] = {{StockMovementType::sale, 7},
                 {StockMovementType::purchase, 13},
                 {StockMovementType::adjustmentIn, 13},
                 {StockMovementType::adjustmentOut, 7},
                 {StockMovementType::saleReversal, 13}};
    for (const auto& c : cases) {
        // Both tables are emptied each round, so that product 1 can be stored again at 10 and the
        // ledger holds one row.
        db.connection().execute(QStringLiteral("DELETE FROM stock_movements"));
        db.connection().execute(QStringLiteral("DELETE FROM products"));
        stored(1, QStringLiteral("Pan"), 10);
        movements().applyMovement(1, 3, 50, c.type, 2);
        EXPECT_EQ(stockOf(1), c.after) << c.type.dbValue().toStdString();
        // The row keeps the quantity unsigned; the direction shows in the stock before and after,
        // as in "1|sale|3|10|7|50|2|-".
        EXPECT_EQ(ledger(), QStringList{QStringLiteral("1|%1|3|10|%2|50|2|-").arg(c.type.dbValue()).arg(c.after)});
    }
}

TEST_F(StockLedgerTest, SaleBelowZeroAndItsReversal) {
    // Selling 3 out of 2 must store -1. Were it held at zero, the reversal would end at 3 instead
    // of the original 2.
    stored(1, QStringLiteral("Pan"), 2);
    movements().applyMovement(1, 3, 41, StockMovementType::sale, 2);
    EXPECT_EQ(stockOf(1), -1);
    movements().applyMovement(1, 3, 41, StockMovementType::saleReversal, std::nullopt,
                              QStringLiteral("Reversión por anulación de factura #41"));
    EXPECT_EQ(stockOf(1), 2);
    EXPECT_EQ(ledger(),
              (QStringList{QStringLiteral("1|sale|3|2|-1|41|2|-"),
                           QStringLiteral("1|sale_reversal|3|-1|2|41|NULL|Reversión por anulación de factura #41")}));
}

TEST_F(StockLedgerTest, MissingProductWritesNothing) {
    // The stored product is a witness: a movement for id 77 must neither throw nor touch product
    // 1.
    stored(1, QStringLiteral("Pan"), 5);
    EXPECT_NO_THROW(movements().applyMovement(77, 3, 1, StockMovementType::sale, 2));
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 0);
    EXPECT_EQ(stockOf(1), 5);
}

TEST_F(StockLedgerTest, RolledBackCallerUndoesStockAndLedgerTogether) {
    stored(1, QStringLiteral("Pan"), 5);
    stored(2, QStringLiteral("Leche"), 5);
    // applyMovement has to join the caller's transaction. At the throw the stocks stand at 3 and
    // 4, and the rollback must take both back to 5 along with their two rows.
    EXPECT_THROW(db.connection().transaction([&] {
        movements().applyMovement(1, 2, 9, StockMovementType::sale, 2);
        movements().applyMovement(2, 1, 9, StockMovementType::sale, 2);
        throw std::runtime_error("fallo de la venta");
    }),
                 std::runtime_error);
    EXPECT_EQ(stockOf(1), 5);
    EXPECT_EQ(stockOf(2), 5);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 0);
}

// Outside any transaction the change opens its own: a refused ledger row
// leaves the stock as it was.
TEST_F(StockLedgerTest, CalledAloneARefusedRowLeavesTheStock) {
    stored(1, QStringLiteral("Pan"), 5);
    // In SQLite, ABORT undoes the failing statement but not earlier ones in the same transaction.
    // A stock update already made would stay at 3 unless the method rolls back.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON stock_movements BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    EXPECT_ANY_THROW(movements().applyMovement(1, 2, 9, StockMovementType::sale, 2));
    EXPECT_EQ(stockOf(1), 5);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 0);
}

TEST_F(StockLedgerTest, CopyWithKeepsReplacesAndClearsTheType) {
    const QDateTime day(QDate(2026, 3, 1), QTime(0, 0));
    KardexFilters filters =
        KardexFilters{}.copyWith(day, std::nullopt, std::vector<qint64>{1, 2}, StockMovementType::sale);
    EXPECT_EQ(filters.from, day);
    EXPECT_FALSE(filters.to);
    EXPECT_EQ(filters.productIds, (std::vector<qint64>{1, 2}));
    ASSERT_TRUE(filters.type);

    // An argument left out keeps the current value, so a bare copyWith() gives an equal filter.
    const KardexFilters kept = filters.copyWith();
    EXPECT_TRUE(kept == filters);
    EXPECT_EQ(kept.type->index(), StockMovementType(StockMovementType::sale).index());

    // The final true clears the type even though purchase is passed in the same call. The empty
    // vector replaces the products, while nullopt for the first date keeps it.
    const KardexFilters cleared =
        filters.copyWith(std::nullopt, std::nullopt, std::vector<qint64>{}, StockMovementType::purchase, true);
    EXPECT_FALSE(cleared.type);
    EXPECT_TRUE(cleared.productIds.empty());
    EXPECT_EQ(cleared.from, day);
}

TEST_F(StockLedgerTest, ReportFollowsFiltersAndOrdersNewestIdFirstWithinASecond) {
    stored(1, QStringLiteral("Pan"), 10);
    stored(2, QStringLiteral("Leche"), 10);
    // These get ids 1, 2 and 3 in call order; the expected lists below are those ids.
    movements().applyMovement(1, 1, 1, StockMovementType::sale, std::nullopt);
    movements().applyMovement(2, 1, 1, StockMovementType::sale, std::nullopt);
    movements().applyMovement(1, 4, 2, StockMovementType::saleReversal, std::nullopt);
    // All three in one second, as at a busy checkout.
    db.connection().execute(QStringLiteral("UPDATE stock_movements SET created_at = 1767000000"));

    // The two shared pointers keep the filter holder and the notifier alive for the references
    // taken from them.
    std::shared_ptr<StateHolder<KardexFilters>> held = watchPanel(context, kardexFiltersProvider);
    std::shared_ptr<KardexReportNotifier> ledger = watchPanel(context, kardexReportProvider);
    KardexReportNotifier& report = *ledger;
    // The ledger is read on the worker connection: wait for it.
    auto shown = [&] {
        QElapsedTimer waited;
        waited.start();
        // Events must be processed for the worker's result to arrive. The ten second limit turns a
        // stuck read into a failed comparison instead of a hang.
        while ((report.reading() || report.state().isLoading()) && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::vector<qint64> out;
        if (const auto* lines = report.state().value())
            for (const StockMovementModel& line : *lines) out.push_back(line.id);
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<qint64>{3, 2, 1}));

    StateHolder<KardexFilters>& filters = *held;
    // Only `from`: no date limit at all.
    filters.set(filters.state().copyWith(QDateTime::fromSecsSinceEpoch(1767000001)));
    EXPECT_EQ(shown(), (std::vector<qint64>{3, 2, 1}));
    // The `from` of the previous step is kept, so both ends are now set: 1767000001 to 1767000002
    // leaves out rows stamped 1767000000.
    filters.set(filters.state().copyWith(std::nullopt, QDateTime::fromSecsSinceEpoch(1767000002)));
    EXPECT_TRUE(shown().empty());
    // Starts from empty filters because passing nullopt to copyWith would keep the two dates.
    filters.set(KardexFilters{}.copyWith(std::nullopt, std::nullopt, std::vector<qint64>{1}));
    EXPECT_EQ(shown(), (std::vector<qint64>{3, 1}));
    // Product 1 is still selected, so the reversal with id 3 drops out and only the sale with id 1
    // is left.
    filters.set(filters.state().copyWith(std::nullopt, std::nullopt, std::nullopt, StockMovementType::sale));
    EXPECT_EQ(shown(), (std::vector<qint64>{1}));

    // A new movement reaches the watcher.
    movements().applyMovement(1, 1, 3, StockMovementType::sale, std::nullopt);
    // Product 1 and sale still apply: the first sale and the new one make two.
    EXPECT_EQ(shown().size(), 2u);
}

class LowStockCountTest : public CatalogueTest {
protected:
    void settings(bool inventory, std::optional<qint64> threshold) {
        GeneralSettingsNotifier& general = context.read(generalSettingsProvider);
        ASSERT_TRUE(general.updateEnableInventory(inventory));
        ASSERT_TRUE(general.updateLowStockAlertThreshold(threshold));
    }
    // The count runs on the worker connection: wait for it.
    std::optional<int> countNow() {
        auto& notifier = static_cast<LowStockAlertCountNotifier&>(context.read(lowStockAlertCountProvider));
        QElapsedTimer waited;
        waited.start();
        while (notifier.counting() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const auto& state = notifier.state();
        EXPECT_TRUE(state.isData()) << state.error().toStdString();
        // Two optionals are nested here: the state may lack a value, and a finished count may
        // itself be nullopt, meaning there is nothing to show.
        return state.value() ? *state.value() : std::nullopt;
    }
};

// nullopt and 0 are different answers: no count is made with inventory off or without a threshold,
// while a stock of 20 against 5 is a real count of zero.
TEST_F(LowStockCountTest, NoCountWithoutInventoryOrThresholdZeroWhenNoneIsLow) {
    stored(1, QStringLiteral("Pan"), 20);
    settings(false, 5);
    EXPECT_EQ(countNow(), std::nullopt);
    settings(true, std::nullopt);
    EXPECT_EQ(countNow(), std::nullopt);
    settings(true, 5);
    EXPECT_EQ(countNow(), 0);
}

TEST_F(LowStockCountTest, ThresholdCountsStocksAtOrBelowIt) {
    stored(1, QStringLiteral("A"), 5);
    stored(2, QStringLiteral("B"), 0);
    stored(3, QStringLiteral("C"), -2);
    stored(4, QStringLiteral("D"), 6);
    // An inactive product still counts: 5, 0 and -2 are at or below 5 and 6 is not, which gives 3.
    db.connection().execute(QStringLiteral("UPDATE products SET is_active = 0 WHERE id = 3"));
    settings(true, 5);
    EXPECT_EQ(countNow(), 3);
}

}  // namespace
