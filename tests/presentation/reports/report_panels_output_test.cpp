// Each report panel's own buttons hand its table to the outputs: a saved PDF
// through the file dialogs fake, a printed one through the printing fake,
// and an e-mail to the loopback cloud server.

#include "infrastructure/cloud/cloud_fixture.h"
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/reports/panels/inventory_stock_panel.h"
#include "presentation/screens/reports/panels/kardex_panel.h"
#include "presentation/screens/reports/panels/products_report_panel.h"
#include "presentation/screens/reports/panels/profit_panel.h"
#include "report_panels_fixture.h"
#include "support/pdf_read_back.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using test_support::FakeCloudServer;

namespace {

// Sets up one product, one sale and one stock movement, so that all four reports have a row for
// the same item. The tests walk over panels() and compare each panel with hand-written
// expectations held in arrays of the same order.
class ReportPanelsOutputTest : public ReportPanelsFixture {
protected:
    ReportPanelsOutputTest() {
        const qint64 pan = productWith(QStringLiteral("Pan casero"), 3, 400, std::nullopt, 1234.5);
        sell(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), pan, 2);
        // The kardex lists movements, so it gets its own row beside the sale: 2 units out, from 5
        // to 3, which agrees with the product's stock of 3.
        StockMovementsCompanion row = StockMovementsCompanion::insert(pan, QStringLiteral("sale"), 2, 5, 3);
        // Dated by hand, so that the movement falls inside the March range that panels() sets on
        // the kardex.
        row.createdAt = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
        db.stockMovementsDao().insertMovement(row);
    }

    // Every panel with its data, ready to export.
    std::vector<std::pair<QWidget*, ReportExportBar*>> panels() {
        auto* products = open<ProductsReportPanel>();
        auto* stock = open<InventoryStockPanel>();
        auto* kardex = open<KardexPanel>();
        auto* profit = open<ProfitPanel>();
        // The kardex range is fixed here instead of left at its default. It takes in the movement
        // of 10 March and gives the period test a known text, 01/03/2026 - 14/03/2026.
        std::shared_ptr<StateHolder<KardexFilters>> filters = watchPanel(context, kardexFiltersProvider);
        filters->set(filters->state().copyWith(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                               QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59))));
        // The order is part of the contract: the tests index their titles, figures and periods by
        // position, so a panel added or moved here needs the same change in each of those arrays.
        std::vector<std::pair<QWidget*, ReportExportBar*>> all{{products, products->exportBar()},
                                                               {stock, stock->exportBar()},
                                                               {kardex, kardex->exportBar()},
                                                               {profit, profit->exportBar()}};
        // The bar is copied into the lambda by name, because a structured binding could not be
        // captured directly before C++20. All panels are open by now, so their queries can run
        // side by side while this waits for them one by one.
        for (auto& [panel, bar] : all) waitFor([bar = bar] { return bar->offered(); });
        return all;
    }
};

// Uses each panel's own bar twice, for a saved file and for a print job, and looks for that
// panel's title in both. A bar wired to another panel's table would show the wrong title.
TEST_F(ReportPanelsOutputTest, EachPanelSavesAndPrintsItsOwnTable) {
    QTemporaryDir folder;
    const char* titles[] = {"PRODUCTOS MÁS VENDIDOS", "REPORTE DE INVENTARIO", "KARDEX DE INVENTARIO",
                            "UTILIDAD / MARGEN"};
    // One telling figure per report: 2 x 1234.50 = 2469.00 sold, 3 x 400 = 1200.00 of stock at
    // cost, the movement of 2 shown as an outflow, and 2469.00 - 2 x 400 = 1669.00 of profit.
    const char* lines[] = {"2469.00", "1200.00", "-2", "1669.00"};
    // Printer and paper are stored before panels() opens anything, and the print job further down
    // must carry this very name.
    ASSERT_TRUE(context.read(generalSettingsProvider).updateInventoryPrinterName(QStringLiteral("Inventario")));
    ASSERT_TRUE(context.read(generalSettingsProvider).updateInventoryPaperSize(QStringLiteral("A4")));
    int i = 0;
    for (auto& [panel, bar] : panels()) {
        ASSERT_TRUE(enabled(bar)) << titles[i];
        const QString path = folder.filePath(QStringLiteral("r%1.pdf").arg(i));
        // The answer has to be in place before the click, since the click is what asks for a path.
        dialogs.answer(path);
        bar->buttons()->saveButton()->click();
        idle(bar);
        const QString text = test_support::pdftotextLayoutFile(path);
        EXPECT_TRUE(text.contains(QString::fromUtf8(titles[i]))) << titles[i] << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(lines[i]))) << titles[i];
        EXPECT_TRUE(text.contains(QStringLiteral("Pan casero"))) << titles[i];

        // Jobs pile up in the fake over the four rounds, so each round measures from its own
        // starting count.
        const std::size_t before = printing->sent().size();
        bar->buttons()->printButton()->click();
        idle(bar);
        waitFor([&] { return printing->sent().size() > before; });
        // The wait ends at the first new job; this check then requires exactly one, so a click
        // that printed twice would fail.
        ASSERT_EQ(printing->sent().size(), before + 1) << titles[i];
        EXPECT_EQ(printing->sent().back().printer, QStringLiteral("Inventario"));
        EXPECT_TRUE(test_support::pdftotextLayout(printing->sent().back().bytes).contains(QString::fromUtf8(titles[i])))
            << titles[i];
        ++i;
    }
    // Index 3 is the profit panel, the last one saved. Its title UTILIDAD / MARGEN goes to lower
    // case, and the space, the slash and the second space each become an underscore, hence three
    // in a row.
    EXPECT_EQ(dialogs.saves()[3].suggestedName, QStringLiteral("utilidad___margen.pdf"));
}

// Checks the period in two places, first in the table the bar holds and then in the saved PDF, so
// a failure tells whether the panel or the document lost it.
TEST_F(ReportPanelsOutputTest, ThePeriodBoxShowsWhatEachReportCovers) {
    QTemporaryDir folder;
    ASSERT_TRUE(context.read(generalSettingsProvider).updateInventoryPaperSize(QStringLiteral("A4")));
    // The default range: the thirty days up to today.
    const QString lastDays = QStringLiteral("13/02/2026 - 14/03/2026");
    // Same order as panels(). Stock has no date range, so its text gives the moment of the
    // snapshot and the filters in force; the kardex shows the range set by hand and the other two
    // their default.
    const QString periods[] = {
        lastDays,
        QStringLiteral("Stock al 14/03/2026 10:00 · Todas las categorías · Umbral bajo: 5 · Todos los productos"),
        QStringLiteral("01/03/2026 - 14/03/2026"), lastDays};
    int i = 0;
    for (auto& [panel, bar] : panels()) {
        SCOPED_TRACE(periods[i].toStdString());
        EXPECT_EQ(bar->table().period, periods[i]);
        const QString path = folder.filePath(QStringLiteral("p%1.pdf").arg(i));
        dialogs.answer(path);
        bar->buttons()->saveButton()->click();
        idle(bar);
        const test_support::PdfReadBack back = test_support::readPdfFile(path);
        ASSERT_TRUE(back.loaded) << back.error.toStdString();
        // value(0) yields an empty string when there are no pages, so the check on the box fails
        // instead of the test crashing. simplified() turns line breaks into single spaces, which
        // lets a period wrapped over several lines match.
        const QString text = back.pageTexts.value(0).simplified();
        const qsizetype box = text.indexOf(QStringLiteral("PERÍODO"));
        ASSERT_GE(box, 0) << text.toStdString();
        // Cutting the text at the label and testing its start proves that the period stands right
        // after it, not merely somewhere on the page.
        EXPECT_TRUE(text.mid(box).startsWith(QStringLiteral("PERÍODO ") + periods[i])) << text.toStdString();
        // The moment it was made stays, under the title.
        EXPECT_TRUE(text.contains(QStringLiteral("Generado el 2026-03-14 10:00:00"))) << text.toStdString();
        ++i;
    }
}

TEST_F(ReportPanelsOutputTest, TheStockFilterIsStatedWithTheLowStockChoice) {
    auto* stock = open<InventoryStockPanel>();
    std::shared_ptr<StateHolder<InventoryStockFilters>> filters = watchPanel(context, inventoryStockFiltersProvider);
    // Only the named fields change; the category stays unset, which is why the expected text still
    // says Todas las categorías.
    filters->set(filters->state().copyWith({.lowStockOnly = true, .threshold = 3}));
    // Being offered is not enough of a condition, because the bar may still hold the table made
    // with the earlier filters. The ending of the period shows that the new one has arrived.
    waitFor([stock] {
        return stock->exportBar()->offered() &&
               stock->exportBar()->table().period.endsWith(QStringLiteral("Solo stock bajo"));
    });
    EXPECT_EQ(stock->exportBar()->table().period,
              QStringLiteral("Stock al 14/03/2026 10:00 · Todas las categorías · Umbral bajo: 3 · Solo stock bajo"));
}

TEST_F(ReportPanelsOutputTest, APanelMailsItsTableToTheBusinessAddress) {
    // The cloud client runs on the system timers, because the request really travels over the
    // loopback connection, while the clock stays the manual one.
    cloud_testing::RestCloud cloud{clock, Timers::system()};
    std::vector<Json> calls;
    // Records every function call with its name and data and answers success, so the test can look
    // at what was sent.
    cloud.server.setFunctionHandler([&calls](const QString& name, const Json& data) {
        calls.push_back(Json{{"name", name.toStdString()}, {"data", data}});
        return FakeCloudServer::Reply{200, R"({"result":{"ok":true}})"};
    });
    ASSERT_TRUE(context.read(generalSettingsProvider).updateBusinessEmail(QStringLiteral("duena@example.com")));
    auto* kardex = open<KardexPanel>();
    std::shared_ptr<StateHolder<KardexFilters>> filters = watchPanel(context, kardexFiltersProvider);
    filters->set(filters->state().copyWith(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                           QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59))));
    waitFor([kardex] { return kardex->exportBar()->offered(); });
    kardex->exportBar()->buttons()->emailButton()->click();
    // The call reaches the server before the reply reaches the panel. Waiting for the button to
    // stop as well ensures that the whole exchange is over before the toast is read.
    waitFor([&] { return !calls.empty() && !kardex->exportBar()->buttons()->emailButton()->isRunning(); }, 30000);
    ASSERT_EQ(calls.size(), 1u);
    const Json& data = calls[0]["data"];
    EXPECT_EQ(data["recipient"], "duena@example.com");
    // The period mailed is the range, as on the document.
    EXPECT_EQ(data["params"]["period"], "01/03/2026 - 14/03/2026");
    // The document travels inside the JSON as base64 text, so it is decoded before its title can
    // be read.
    const QByteArray pdf = QByteArray::fromBase64(QByteArray::fromStdString(data["pdfBase64"].get<std::string>()));
    EXPECT_TRUE(test_support::pdftotextLayout(pdf).contains(QStringLiteral("KARDEX DE INVENTARIO")));
    EXPECT_EQ(toast->text(), QStringLiteral("Reporte enviado a duena@example.com"));
}

}  // namespace
