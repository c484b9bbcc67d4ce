// The stock and profit panels on a real shop file: the threshold field, the
// totals and the table, the margins and their rounding, and what each
// exports.

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/screens/reports/panels/compact_dropdown_field.h"
#include "presentation/screens/reports/panels/compact_input_field.h"
#include "presentation/screens/reports/panels/inventory_stock_panel.h"
#include "presentation/screens/reports/panels/profit_panel.h"
#include "presentation/screens/reports/panels/selectable_choice_card.h"
#include "presentation/screens/reports/panels/stock_table.h"
#include "report_panels_fixture.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// A leading zero does not mean octal: "010" is 10, not 8. Hex takes either case of the x and a
// sign in front, so "-0x10" is -16. Blanks around the number are dropped, but one between sign and
// digits spoils it. A bare "0x", a fraction, trailing letters and a value beyond 64 bits, such as
// the twenty nines, all give no threshold.
TEST(ReportThresholdTest, AWholeNumberDecimalOrHexElseNothing) {
    const struct {
        const char* text;
        std::optional<qint64> threshold;
    } cases[] = {
        {"5", 5},
        {"010", 10},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-3", -3},
        {"+4", 4},
        {" 7 ", 7},
        {"0", 0},
        {"-0x10", -16},
        {"abc", {}},
        {"", {}},
        {"   ", {}},
        {"1.5", {}},
        {"0x", {}},
        {"- 3", {}},
        {"3a", {}},
        {"99999999999999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseThreshold(QString::fromUtf8(c.text)), c.threshold) << c.text;
}

// A half moves away from zero on both sides: 33.5 becomes 34 and -12.5 becomes -13. A small loss
// such as -0.4 must come out as "0%", without a minus sign.
TEST(ReportMarginTest, WholePercentRoundsHalvesAwayFromZero) {
    const struct {
        double percent;
        const char* text;
    } cases[] = {{33.5, "34%"}, {-12.5, "-13%"}, {33.4, "33%"}, {0.5, "1%"}, {-0.4, "0%"}, {100, "100%"}, {0, "0%"}};
    for (const auto& c : cases) EXPECT_EQ(wholePercent(c.percent), QString::fromUtf8(c.text)) << c.percent;
    // Margins computed from sales, not typed in.
    EXPECT_EQ(wholePercent(ProfitReportItemModel{QStringLiteral("a"), 1, 2000, 1330}.marginPercent()),
              QStringLiteral("34%"));
    // (1000 - 1125) / 1000 is -12.5 percent, the same half on the negative side.
    EXPECT_EQ(wholePercent(ProfitReportItemModel{QStringLiteral("b"), 1, 1000, 1125}.marginPercent()),
              QStringLiteral("-13%"));
}

// Drives the stock panel the way a user does and waits for the report after each change, since the
// figures are loaded and not ready at once.
class InventoryStockPanelTest : public ReportPanelsFixture {
protected:
    // find() gives null while the provider does not exist, so the wait covers both a report not
    // yet created and one still loading.
    void settledStock() {
        waitFor([this] {
            auto report = context.read(inventoryStockReportProvider).find({});
            return report && !report->state().isLoading();
        });
    }
    // Setting the text does not submit it; the Return key does. The wait comes last so that
    // callers read figures for the new threshold and not the earlier ones.
    void submit(InventoryStockPanel* panel, const QString& text) {
        panel->thresholdField()->setText(text);
        QTest::keyClick(panel->thresholdField()->lineEdit(), Qt::Key_Return);
        settledStock();
    }
    // Returns a copy of the filters as they are now, so call it again after each change.
    InventoryStockFilters filters() { return watchPanel(context, inventoryStockFiltersProvider)->state(); }
};

// Text that is no whole number is ignored rather than read as zero, and it stays in the field as
// typed.
TEST_F(InventoryStockPanelTest, TheThresholdChangesOnlyOnEnterAndOnlyToAWholeNumber) {
    productWith(QStringLiteral("Pan"), 10, 100);
    InventoryStockPanel* panel = open<InventoryStockPanel>();
    settledStock();
    EXPECT_EQ(panel->thresholdField()->text(), QStringLiteral("5"));
    panel->thresholdField()->setText(QStringLiteral("12"));
    EXPECT_EQ(filters().threshold, 5);  // typing alone changes nothing
    const struct {
        const char* typed;
        qint64 threshold;
    } steps[] = {{"010", 10}, {"abc", 10}, {"", 10}, {"0x1F", 31}, {"-3", -3}, {"0", 0}};
    // The steps build on one another: "abc" and the empty text expect 10 because "010" came just
    // before them. Changing the order changes the expected values.
    for (const auto& step : steps) {
        submit(panel, QString::fromUtf8(step.typed));
        EXPECT_EQ(filters().threshold, step.threshold) << step.typed;
        // The field is not rewritten: after "0x1F" it still shows that text although the threshold
        // is 31.
        EXPECT_EQ(panel->thresholdField()->text(), QString::fromUtf8(step.typed));
    }
}

// The default threshold of 5 counts as low itself, so 2 and 5 are low and 6 is not.
TEST_F(InventoryStockPanelTest, LowStockOnlyMakesBothCountsEqual) {
    productWith(QStringLiteral("Azúcar"), 2, 100);
    productWith(QStringLiteral("Barra"), 5, 100);
    productWith(QStringLiteral("Cacao"), 6, 100);
    InventoryStockPanel* panel = open<InventoryStockPanel>();
    settledStock();
    // (2 + 5 + 6) * 100 = 1300 for the whole shop. With the card on, (2 + 5) * 100 = 700 is left
    // and both counts are 2.
    EXPECT_EQ(stats(panel), (QStringList{QStringLiteral("Productos=3"), QStringLiteral("Stock bajo=2"),
                                         QStringLiteral("Valor inventario=1,300.00")}));
    panel->lowStockCard()->click();
    settledStock();
    EXPECT_TRUE(panel->lowStockCard()->isSelected());
    EXPECT_EQ(stats(panel), (QStringList{QStringLiteral("Productos=2"), QStringLiteral("Stock bajo=2"),
                                         QStringLiteral("Valor inventario=700.00")}));
    // The low-stock card is still on and no stock is at or under 0, so the list is empty and there
    // is nothing to export.
    submit(panel, QStringLiteral("0"));
    EXPECT_EQ(shownText(panel->result()), QStringLiteral("No hay productos que coincidan con el filtro."));
    EXPECT_FALSE(enabled(panel->exportBar()));
}

// A missing cost counts as 0, a missing category shows as a dash, and a negative stock lowers the
// shop's value instead of being cut off at zero.
TEST_F(InventoryStockPanelTest, NoCostNoCategoryAndANegativeStock) {
    const qint64 panes = category(QStringLiteral("Panes"));
    productWith(QStringLiteral("Bolillo"), 4, std::nullopt, panes);
    productWith(QStringLiteral("Harina"), -3, 250.5);
    productWith(QStringLiteral("Queque"), 20, 1234.5, panes);
    InventoryStockPanel* panel = open<InventoryStockPanel>();
    settledStock();
    // 4 * 0 - 3 * 250.50 + 20 * 1234.50 = 0 - 751.50 + 24690 = 23938.50. Stocks 4 and -3 are under
    // the threshold of 5.
    EXPECT_EQ(stats(panel), (QStringList{QStringLiteral("Productos=3"), QStringLiteral("Stock bajo=2"),
                                         QStringLiteral("Valor inventario=23,938.50")}));
    ASSERT_TRUE(enabled(panel->exportBar()));
    const ReportTable table = panel->exportBar()->table();
    EXPECT_EQ(table.title, QStringLiteral("Reporte de Inventario"));
    EXPECT_EQ(table.subtitle, QStringLiteral("Generado el 2026-03-14 10:00:00"));
    // Exported amounts have two decimals and no thousands separator: 24690.00 here, against
    // 24,690.00 in the grid below.
    EXPECT_EQ(table.rows,
              (QList<QStringList>{{QStringLiteral("Bolillo"), QStringLiteral("Panes"), QStringLiteral("4"),
                                   QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("Bajo stock")},
                                  {QStringLiteral("Harina"), QStringLiteral("—"), QStringLiteral("-3"),
                                   QStringLiteral("250.50"), QStringLiteral("-751.50"), QStringLiteral("Bajo stock")},
                                  {QStringLiteral("Queque"), QStringLiteral("Panes"), QStringLiteral("20"),
                                   QStringLiteral("1234.50"), QStringLiteral("24690.00"), QStringLiteral("OK")}}));
    auto* grid = panel->result()->findChild<StockTable*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("—"));
    EXPECT_EQ(grid->item(1, 4)->text(), QStringLiteral("-751.50"));
    EXPECT_EQ(grid->item(2, 4)->text(), QStringLiteral("24,690.00"));
    EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("Bajo stock"));
    // The alignment is a set of flags, so the right-hand one is tested with a mask and a vertical
    // flag beside it does no harm.
    EXPECT_TRUE(grid->item(2, 3)->textAlignment() & Qt::AlignRight);

    // One category, then "Todas" again.
    const auto* field = panel->categoryField();
    // "Todas" and the one category of this shop. The count is fatal because the test goes on to
    // pick index 1.
    ASSERT_EQ(field->combo()->count(), 2);
    EXPECT_EQ(field->combo()->itemText(0), QStringLiteral("Todas"));
    // Emits the combo's signal for a choice made by the user. Setting the index from code would
    // not emit activated, so a panel listening to it would hear nothing.
    field->combo()->activated(1);
    settledStock();
    EXPECT_EQ(filters().categoryId, panes);
    EXPECT_EQ(stats(panel).front(), QStringLiteral("Productos=2"));
    field->combo()->activated(0);
    settledStock();
    // "Todas" is stored as no category at all, not as a category of its own.
    EXPECT_FALSE(filters().categoryId);
    EXPECT_EQ(stats(panel).front(), QStringLiteral("Productos=3"));
}

TEST(StockTableTest, RowLinesReachTheLastColumn) {
    StockTable table({{QStringLiteral("Pan"), QStringLiteral("Panes"), 3, 400.0, true},
                      {QStringLiteral("Café"), std::nullopt, 40, 1200.0, false}});
    // A width is set before drawing so that the columns are laid out in a known space; the height
    // stays as the table made it.
    table.resize(900, table.height());
    table.show();
    QCoreApplication::processEvents();
    // The viewport is grabbed, not the whole table, because visualRect() gives cells in viewport
    // coordinates.
    const QImage shot = table.viewport()->grab().toImage();
    // Samples the bottom pixel row of the first row's cell in the given column, where the
    // separating line should be.
    const auto lineColour = [&](int column) {
        const QRect cell = table.visualRect(table.model()->index(0, column));
        // Near the right end of the cell, clear of the state pill.
        return shot.pixelColor(cell.right() - 6, cell.bottom());
    };
    const QColor value = lineColour(4);
    // First shows that the sampled pixel differs from the middle of the same cell. Without this
    // the comparison of the two columns would also pass if no line were drawn at all.
    ASSERT_NE(value, shot.pixelColor(table.visualRect(table.model()->index(0, 4)).right() - 6,
                                     table.visualRect(table.model()->index(0, 4)).center().y()))
        << "the line under the value is drawn";
    EXPECT_EQ(lineColour(5), value) << "the state column has the same line";
}

// Unlike the sales filters, these belong to the open panel: all three are changed, the panel is
// closed, and the next one must start afresh.
TEST_F(InventoryStockPanelTest, ReopeningBringsBackTheDefaults) {
    const qint64 panes = category(QStringLiteral("Panes"));
    InventoryStockPanel* panel = open<InventoryStockPanel>();
    settledStock();
    panel->categoryField()->combo()->activated(1);
    panel->lowStockCard()->click();
    submit(panel, QStringLiteral("9"));
    EXPECT_EQ(filters().categoryId, panes);
    delete panel;
    // Null means that the filter state itself is gone with the panel, not just set back to its
    // defaults.
    EXPECT_EQ(context.read(inventoryStockFiltersProvider).find({}), nullptr);

    panel = open<InventoryStockPanel>();
    settledStock();
    EXPECT_EQ(panel->categoryField()->combo()->currentText(), QStringLiteral("Todas"));
    EXPECT_FALSE(panel->lowStockCard()->isSelected());
    EXPECT_EQ(panel->thresholdField()->text(), QStringLiteral("5"));
    // Compares the filters as a whole, so the provider must match the defaults and not just the
    // three controls checked above.
    EXPECT_TRUE(filters() == InventoryStockFilters{});
}

// Works like the stock fixture, but waits for the profit report and keeps one sale time for its
// tests.
class ProfitPanelTest : public ReportPanelsFixture {
protected:
    // As with the stock report, a provider that does not exist yet counts as not settled.
    void settledProfit() {
        waitFor([this] {
            auto report = context.read(profitReportProvider).find({});
            return report && !report->state().isLoading();
        });
    }
    // The panel's opening range must take in this moment, since the sales made at it are expected
    // before the test sets any range.
    const QDateTime day{QDate(2026, 3, 14), QTime(9, 0)};
};

// Three awkward products: one sold under its cost, one without a cost, and one given away for
// nothing.
TEST_F(ProfitPanelTest, LossesNoCostAndZeroRevenueAndTheTilesAddUp) {
    const qint64 loss = productWith(QStringLiteral("Pérdida"), 0, 1125, std::nullopt, 1000);
    const qint64 free = productWith(QStringLiteral("Sin costo"), 0, std::nullopt, std::nullopt, 300);
    const qint64 gift = productWith(QStringLiteral("Regalo"), 0, 50, std::nullopt, 0);
    sell(day, loss, 1);
    sell(day, free, 2);
    sell(day, gift, 1);
    ProfitPanel* panel = open<ProfitPanel>();
    settledProfit();
    // Income is 1000 + 2 * 300 + 0 = 1600 and cost is 1125 + 0 + 50 = 1175, which leaves 425. The
    // tiles must agree with the sum of the cards: -125 + 600 - 50.
    EXPECT_EQ(stats(panel), (QStringList{QStringLiteral("Ingresos=1,600.00"), QStringLiteral("Costo=1,175.00"),
                                         QStringLiteral("Utilidad=425.00")}));
    auto* cards = panel->result()->findChild<ReportCardList*>();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->count(), 3);
    const AppTheme& theme = ThemeController::inForce();
    const ReportCard lossCard = cards->cardAt(0);
    EXPECT_EQ(lossCard.title, QStringLiteral("Pérdida"));
    EXPECT_EQ(lossCard.subtitle, QStringLiteral("1 unidades"));
    EXPECT_EQ(lossCard.right[0].text, QStringLiteral("-125.00"));
    // A loss takes the error colour and the profit on the next card takes the success colour.
    EXPECT_EQ(lossCard.right[0].color, theme.colorScheme.error);
    EXPECT_EQ(lossCard.right[1].text, QStringLiteral("-13%"));
    EXPECT_EQ(cards->cardAt(1).right[0].color, AppSemanticColorsX::semanticColors().success);
    EXPECT_EQ(cards->cardAt(1).right[1].text, QStringLiteral("100%"));
    // The gift has no revenue to divide by, so its margin is given as 0% although it lost 50.
    EXPECT_EQ(cards->cardAt(2).right[1].text, QStringLiteral("0%"));

    ASSERT_TRUE(enabled(panel->exportBar()));
    const ReportTable table = panel->exportBar()->table();
    EXPECT_EQ(table.title, QStringLiteral("Utilidad / Margen"));
    EXPECT_EQ(table.headers,
              (QStringList{QStringLiteral("Producto"), QStringLiteral("Unidades"), QStringLiteral("Ingresos"),
                           QStringLiteral("Costo"), QStringLiteral("Utilidad"), QStringLiteral("Margen")}));
    // The rows follow the order of the cards and use the same rounded margins, but their amounts
    // have no thousands separator.
    EXPECT_EQ(table.rows,
              (QList<QStringList>{{QStringLiteral("Pérdida"), QStringLiteral("1"), QStringLiteral("1000.00"),
                                   QStringLiteral("1125.00"), QStringLiteral("-125.00"), QStringLiteral("-13%")},
                                  {QStringLiteral("Sin costo"), QStringLiteral("2"), QStringLiteral("600.00"),
                                   QStringLiteral("0.00"), QStringLiteral("600.00"), QStringLiteral("100%")},
                                  {QStringLiteral("Regalo"), QStringLiteral("1"), QStringLiteral("0.00"),
                                   QStringLiteral("50.00"), QStringLiteral("-50.00"), QStringLiteral("0%")}}));

    // A range without sales.
    watchPanel(context, profitDateRangeProvider)
        ->set({QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59))});
    // The sales are on the 14th and the new range ends on the 2nd, so the report is empty and the
    // export closes.
    settledProfit();
    EXPECT_EQ(shownText(panel->result()), QStringLiteral("No hay ventas registradas en este período."));
    EXPECT_FALSE(enabled(panel->exportBar()));
}

}  // namespace
