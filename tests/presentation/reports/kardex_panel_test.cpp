// The kardex panel on a real shop file: the ledger it follows while open, its
// filters and when it offers the export.

#include "presentation/screens/reports/panels/kardex_panel.h"
#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "presentation/screens/reports/panels/compact_date_range_row.h"
#include "presentation/screens/reports/panels/compact_dropdown_field.h"
#include "presentation/screens/reports/panels/product_multi_search_field.h"
#include "report_panels_fixture.h"

#include <gtest/gtest.h>
#include <QScrollBar>

namespace {

// Each test writes its own movements, opens the panel and then waits for the ledger to settle
// before looking at the cards, since the rows arrive through a report that loads on its own.
class KardexPanelTest : public ReportPanelsFixture {
protected:
    // Looked up afresh on each call, because the holder goes when the panel is deleted: a pointer
    // kept from before would still show the old filters.
    std::shared_ptr<StateHolder<KardexFilters>> filters() { return watchPanel(context, kardexFiltersProvider); }
    // Looks the report up without creating it. A missing report counts as not settled, so this has
    // to be called while a panel is open, or the wait can't succeed.
    void settledLedger() {
        waitFor([this] {
            auto report = context.read(kardexReportProvider).find({});
            return report && !report->reading() && !report->state().isLoading();
        });
    }
    // Stores one row straight through the DAO. The stock before is the caller's word and isn't
    // looked up, so a test that writes several rows has to carry the running stock itself.
    qint64 movement(qint64 product, StockMovementType type, qint64 quantity, qint64 before, const QDateTime& at,
                    std::optional<qint64> user = std::nullopt) {
        // The quantity is passed as a positive number and the type gives the direction: a sale of
        // 3 from 10 leaves 7, a purchase of 10 from 0 leaves 10.
        const qint64 after = type.increasesStock() ? before + quantity : before - quantity;
        StockMovementsCompanion row = StockMovementsCompanion::insert(product, type.dbValue(), quantity, before, after);
        // The time is set by hand because the tests check both the order of the cards and the
        // exact date text.
        row.createdAt = at;
        row.userId = user;
        return db.stockMovementsDao().insertMovement(row);
    }
    QStringList titles(KardexPanel* panel) {
        QStringList out;
        for (int i = 0; i < panel->cards()->count(); ++i) out << panel->cards()->cardAt(i).title;
        return out;
    }
    const QDateTime day{QDate(2026, 3, 10), QTime(8, 30)};
};

TEST_F(KardexPanelTest, AMovementStoredWhileOpenAppearsWithoutAnyAction) {
    const qint64 pan = productNamed(QStringLiteral("Pan"));
    movement(pan, StockMovementType::purchase, 10, 0, day);
    KardexPanel* panel = open<KardexPanel>();
    settledLedger();
    ASSERT_EQ(panel->result()->current(), panel->cards());
    EXPECT_EQ(panel->cards()->count(), 1);
    // Taken before the next movement is stored, so the difference checked at the end covers the
    // read for Leche as well as those for the burst.
    const quint64 reads = context.read(kardexReportProvider).find({})->readsStarted();

    const qint64 leche = productNamed(QStringLiteral("Leche"));
    // Sixty seconds after 08:30 gives the 08:31 in the subtitle and puts Leche above Pan. The user
    // id is what brings "vendedor" into the text.
    movement(leche, StockMovementType::sale, 2, 5, day.addSecs(60), sellerId);
    settledLedger();
    EXPECT_EQ(titles(panel), (QStringList{QStringLiteral("Leche"), QStringLiteral("Pan")}));
    EXPECT_EQ(panel->cards()->cardAt(0).subtitle, QStringLiteral("Venta · 10/03/2026 08:31 · vendedor"));

    // A burst of commits is read once after the read it meets.
    for (int i = 0; i < 20; ++i) movement(pan, StockMovementType::adjustmentIn, 1, 10 + i, day.addSecs(120 + i));
    settledLedger();
    // One purchase, one sale and the twenty adjustments make 22 cards.
    EXPECT_EQ(panel->cards()->count(), 22);
    // Three reads leave one for Leche and two for the burst: one that was under way and one after
    // it. A read for each commit would give 21.
    EXPECT_LE(context.read(kardexReportProvider).find({})->readsStarted() - reads, 3u);
}

TEST_F(KardexPanelTest, TheExportIsOfferedOnlyWithBothDatesAndMovements) {
    const qint64 pan = productNamed(QStringLiteral("Pan"));
    movement(pan, StockMovementType::sale, 3, 10, day);
    KardexPanel* panel = open<KardexPanel>();
    settledLedger();
    EXPECT_EQ(panel->cards()->count(), 1);
    // With no filter set the field shows a placeholder, not a default date.
    EXPECT_EQ(panel->dates()->startField()->dateText(), QStringLiteral("--/--/----"));
    EXPECT_FALSE(enabled(panel->exportBar()));

    // Only "Desde": every date still listed, no export.
    filters()->set(filters()->state().copyWith(QDateTime(QDate(2026, 3, 11), QTime(0, 0))));
    settledLedger();
    // The movement is from the 10th and "Desde" is the 11th, yet it is still listed: one date
    // alone doesn't narrow the ledger.
    EXPECT_EQ(panel->cards()->count(), 1);
    EXPECT_FALSE(enabled(panel->exportBar()));

    // Both, over a day without movements: empty, no export.
    filters()->set(filters()->state().copyWith(std::nullopt, QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59))));
    // Passing nullopt for the first date leaves it as it was, so the range is now the 11th to the
    // 14th and the movement of the 10th falls outside it.
    settledLedger();
    EXPECT_EQ(shownText(panel->result()), QStringLiteral("No hay movimientos registrados."));
    EXPECT_FALSE(enabled(panel->exportBar()));

    // Both, over the movement: offered.
    filters()->set(filters()->state().copyWith(QDateTime(QDate(2026, 3, 10), QTime(0, 0))));
    // Just the start moves, to the 10th. The end set in the step before stays at the 14th, so both
    // dates are present.
    settledLedger();
    EXPECT_EQ(panel->dates()->startField()->dateText(), QStringLiteral("10/03/2026"));
    ASSERT_TRUE(enabled(panel->exportBar()));
    const ReportTable table = panel->exportBar()->table();
    EXPECT_EQ(table.title, QStringLiteral("Kardex de Inventario"));
    EXPECT_EQ(table.headers, (QStringList{QStringLiteral("Fecha"), QStringLiteral("Producto"), QStringLiteral("Tipo"),
                                          QStringLiteral("Cantidad"), QStringLiteral("Stock resultante")}));
    // The export signs the quantity by its type and gives the stock after the movement: 10 - 3 =
    // 7.
    EXPECT_EQ(table.rows, (QList<QStringList>{{QStringLiteral("10/03/2026 08:30"), QStringLiteral("Pan"),
                                               QStringLiteral("Venta"), QStringLiteral("-3"), QStringLiteral("7")}}));

    // Closing lets go of the filters: the next opening has none.
    delete panel;
    // find returns null once nothing holds a provider, which shows that the panel was the last
    // holder of both.
    EXPECT_EQ(context.read(kardexFiltersProvider).find({}), nullptr);
    EXPECT_EQ(context.read(kardexReportProvider).find({}), nullptr);
    panel = open<KardexPanel>();
    EXPECT_FALSE(filters()->state().from);
    EXPECT_FALSE(filters()->state().to);
}

TEST_F(KardexPanelTest, EachTypeShowsItsSignAndStockChangeAndTodosListsThemAll) {
    const qint64 pan = productNamed(QStringLiteral("Pan"));
    qint64 stock = 10;
    int minute = 0;
    // Each movement starts from the stock the last one left, beginning at 10: 8, 10, 12, 10 and 12
    // after the five types.
    for (StockMovementType type : StockMovementType::values) {
        movement(pan, type, 2, stock, day.addSecs(60 * minute++));
        stock = type.increasesStock() ? stock + 2 : stock - 2;
    }
    KardexPanel* panel = open<KardexPanel>();
    settledLedger();
    ASSERT_EQ(panel->cards()->count(), 5);
    const AppTheme& theme = ThemeController::inForce();
    const QColor success = AppSemanticColorsX::semanticColors().success;
    // Written in the reverse of the order stored, to match the cards. A new type, or a change in
    // the order of the values, has to be carried over here and in the counts below.
    const struct {
        StockMovementType type;
        const char* label;
        const char* quantity;
        const char* change;
        bool in;
    } cases[] = {{StockMovementType::saleReversal, "Reversión de venta", "+2", "10 → 12", true},
                 {StockMovementType::adjustmentOut, "Ajuste (-)", "-2", "12 → 10", false},
                 {StockMovementType::adjustmentIn, "Ajuste (+)", "+2", "10 → 12", true},
                 {StockMovementType::purchase, "Compra / Entrada", "+2", "8 → 10", true},
                 {StockMovementType::sale, "Venta", "-2", "10 → 8", false}};
    // Newest first: the table runs from the last stored.
    for (int i = 0; i < 5; ++i) {
        const ReportCard card = panel->cards()->cardAt(i);
        const auto& c = cases[i];
        EXPECT_TRUE(card.subtitle.startsWith(QString::fromUtf8(c.label))) << c.label;
        EXPECT_EQ(card.right[0].text, QString::fromUtf8(c.quantity)) << c.label;
        EXPECT_EQ(card.right[1].text, QString::fromUtf8(c.change)) << c.label;
        EXPECT_EQ(card.lead, c.in ? ReportCard::Lead::arrowIn : ReportCard::Lead::arrowOut) << c.label;
        // The arrow follows the stock: "10 → 12" points up.
        EXPECT_EQ(ReportCard::arrowIcon(card.lead), c.in ? "arrow_upward" : "arrow_downward") << c.label;
        EXPECT_EQ(card.right[0].color, c.in ? success : theme.colorScheme.error) << c.label;
    }

    // The type field: "Todos" and the five labels in order.
    auto* field = panel->typeField();
    ASSERT_EQ(field->combo()->count(), 6);
    EXPECT_EQ(field->combo()->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(field->combo()->itemText(2), QStringLiteral("Compra / Entrada"));
    EXPECT_EQ(field->width(), 260);
    // Emits the signal of a user's choice directly. Setting the current index from code wouldn't
    // emit it.
    field->combo()->activated(1);  // Venta
    settledLedger();
    ASSERT_EQ(panel->cards()->count(), 1);
    EXPECT_EQ(panel->cards()->cardAt(0).right[0].text, QStringLiteral("-2"));
    field->combo()->activated(0);
    settledLedger();
    EXPECT_EQ(panel->cards()->count(), 5);
    EXPECT_FALSE(filters()->state().type);

    // The products filter through the picker.
    const qint64 leche = productNamed(QStringLiteral("Leche"));
    movement(leche, StockMovementType::purchase, 1, 0, day.addDays(1));
    settledLedger();
    EXPECT_EQ(panel->cards()->count(), 6);
    // Loaded after Leche is stored, because the loop below takes its model from the provider's
    // state.
    context.read(productsProvider).loadProducts();
    ProductModel chosen;
    for (const ProductModel& product : context.read(productsProvider).state())
        if (product.id == leche) chosen = product;
    panel->picker()->toggleProduct(chosen);
    settledLedger();
    EXPECT_EQ(filters()->state().productIds, std::vector<qint64>{leche});
    EXPECT_EQ(titles(panel), QStringList{QStringLiteral("Leche")});
}

TEST_F(KardexPanelTest, TheLedgerOpensOnItsNewestPageAndReadsMoreAsItScrolls) {
    constexpr int kPage = KardexReportNotifier::kPage;
    // Two full pages and a part of a third, so that scrolling has to read on twice and the last
    // page comes back short.
    constexpr int kStored = 2 * kPage + 30;
    const qint64 pan = productNamed(QStringLiteral("Pan"));
    // One transaction makes all these rows a single commit.
    db.connection().transaction([&] {
        for (int i = 0; i < kStored; ++i) movement(pan, StockMovementType::adjustmentIn, 1, i, day.addSecs(60 * i));
    });
    KardexPanel* panel = open<KardexPanel>();
    settledLedger();
    std::shared_ptr<KardexReportNotifier> report = context.read(kardexReportProvider).find({});
    ASSERT_EQ(panel->cards()->count(), kPage);
    EXPECT_TRUE(report->hasMore());
    // The last row stored has i = kStored - 1 as its stock before and kStored after.
    EXPECT_EQ(panel->cards()->cardAt(0).right[1].text, QStringLiteral("%1 → %2").arg(kStored - 1).arg(kStored));

    // A new movement keeps the rows shown and puts itself first.
    movement(pan, StockMovementType::sale, 1, kStored, day.addSecs(60 * kStored));
    settledLedger();
    // There is one row more in the database, but the count stays at a page: the new card enters at
    // the top and the oldest one shown drops off.
    ASSERT_EQ(panel->cards()->count(), kPage);
    EXPECT_EQ(panel->cards()->cardAt(0).right[0].text, QStringLiteral("-1"));

    // With both dates set the export holds the whole range, not the pages shown.
    filters()->set(KardexFilters{}.copyWith(QDateTime(day.date(), QTime(0, 0)), day.addDays(2)));
    settledLedger();
    ASSERT_TRUE(enabled(panel->exportBar()));
    // The rows are a minute apart, so the two days of the range hold 2880 of them. A page size
    // above 1425 would push the newest past the end.
    EXPECT_EQ(panel->exportBar()->table().rows.size(), kStored + 1);

    QScrollBar* bar = panel->cards()->verticalScrollBar();
    // The maximum is read again on each pass because it grows with the cards. The limit of ten
    // keeps a ledger that never finishes from hanging the test.
    for (int pass = 0; pass < 10 && report->hasMore(); ++pass) {
        bar->setValue(bar->maximum());
        settledLedger();
    }
    EXPECT_FALSE(report->hasMore());
    EXPECT_EQ(panel->cards()->count(), kStored + 1);
    // The last card is the first movement stored, where i was 0.
    EXPECT_EQ(panel->cards()->cardAt(kStored).right[1].text, QStringLiteral("0 → 1"));
}

TEST_F(KardexPanelTest, TheLedgerReadsTheSameRowsOnEitherConnection) {
    const qint64 pan = productNamed(QStringLiteral("Pan"));
    movement(pan, StockMovementType::sale, 1, 3, day, sellerId);
    movement(pan, StockMovementType::purchase, 4, 2, day, 999);  // a user that is gone
    KardexFilters all;
    // Filters with nothing set leave no row out.
    const std::vector<StockMovementModel> lines = StockMovementsDao::movementsOn(db.connection(), all);
    ASSERT_EQ(lines.size(), 2u);
    // Both rows carry the same time, so time alone can't order them: the one stored last is
    // expected first.
    EXPECT_EQ(lines[0].type.index(), StockMovementType(StockMovementType::purchase).index());
    // A user that can't be found doesn't drop the movement: the id stays and just the name is
    // empty.
    EXPECT_EQ(lines[0].userId, 999);
    EXPECT_FALSE(lines[0].userName);
    EXPECT_EQ(lines[1].userName, QStringLiteral("vendedor"));
    EXPECT_EQ(lines[1].productName, QStringLiteral("Pan"));
    EXPECT_EQ(lines[1].createdAt, day);
}

}  // namespace
