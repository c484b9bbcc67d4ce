// Each report panel's table printed on the private CUPS server's PDF queue,
// read back from what came out.

#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "platform/plugin_registry.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/reports/reports_fixture.h"
#include "presentation/screens/reports/inventory/pdf/report_printer_helper.h"
#include "presentation/screens/reports/panels/inventory_stock_panel.h"
#include "presentation/screens/reports/panels/kardex_panel.h"
#include "presentation/screens/reports/panels/products_report_panel.h"
#include "presentation/screens/reports/panels/profit_panel.h"
#include "presentation/screens/reports/panels/report_export_bar.h"
#include "support/cups_printing.h"
#include "support/drive_task.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {

// Builds four report panels over one known product, sale and stock movement, and prints the table
// each panel offers through the real CUPS path. The database rows are written in setup, before the
// panels exist, and printer and paper are stored in the general settings before the first print.
// For each panel the test waits until its export bar offers a table, prints that table, and looks
// in the PDF for the title and one figure that follows from the seeded rows.
class ReportPanelsOnCups : public ReportsFixture {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups, registry);
        queue = cups.queue.name;
        usePluginRegistry(context, &registry);
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        db.generalSettingsDao().ensureInitialized();
        // Price 1234.5, stock 3 and cost 400 are the source of the amounts expected from the
        // products, stock and profit panels. Changing one of them means working those amounts out
        // again.
        ProductsCompanion values = ProductsCompanion::insert(QStringLiteral("Pan de yema"), 1234.5);
        values.stock = 3;
        values.cost = 400;
        const qint64 pan = db.products().insert(values);
        sell(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), pan, 2);
        // The movement is written by hand to match the sale: 2 units, stock going from 5 to 3. It
        // has the sale's date and time, which has to stay inside the kardex range set in the test.
        StockMovementsCompanion row = StockMovementsCompanion::insert(pan, QStringLiteral("sale"), 2, 5, 3);
        row.createdAt = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
        db.stockMovementsDao().insertMovement(row);
        window.resize(1000, 800);
        new QVBoxLayout(&window);
        window.show();
    }

    test_support::CupsPrinting cups;
    QString queue;
    QWidget window;
    Toast* toast = new Toast(&window, timers);
};

}  // namespace

TEST_F(ReportPanelsOnCups, EachPanelPrintsItsTableOnTheInventoryPrinter) {
    ASSERT_TRUE(context.read(generalSettingsProvider).updateInventoryPrinterName(queue));
    ASSERT_TRUE(context.read(generalSettingsProvider).updateInventoryPaperSize(QStringLiteral("A4")));
    auto* products = new ProductsReportPanel(reportsScreenDeps(context), &window);
    auto* stock = new InventoryStockPanel(reportsScreenDeps(context), &window);
    auto* kardex = new KardexPanel(reportsScreenDeps(context), &window);
    auto* profit = new ProfitPanel(reportsScreenDeps(context), &window);
    std::shared_ptr<StateHolder<KardexFilters>> filters = watchPanel(context, kardexFiltersProvider);
    // The range is fixed at 1 to 14 March and runs to the last second of its final day, so the
    // movement of 10 March at 09:00 falls inside it whatever day the test runs.
    filters->set(filters->state().copyWith(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                           QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59))));
    const struct {
        ReportExportBar* bar;
        const char* title;
        // Worked from the seeded rows: sales are 2 * 1234.5 = 2469.00, stock value is 3 * 400 =
        // 1200.00, and profit is 2469 - 2 * 400 = 1669.00. The kardex shows the sale as -2
        // although the movement was stored with a quantity of 2.
        const char* line;
    } cases[] = {{products->exportBar(), "PRODUCTOS MÁS VENDIDOS", "2469.00"},
                 {stock->exportBar(), "REPORTE DE INVENTARIO", "1200.00"},
                 {kardex->exportBar(), "KARDEX DE INVENTARIO", "-2"},
                 {profit->exportBar(), "UTILIDAD / MARGEN", "1669.00"}};
    for (const auto& c : cases) {
        // The result of the wait is not looked at here, so the assertion after it is what stops
        // the test, naming the panel, when a bar has still not offered its table.
        waitFor([&] { return c.bar->offered(); });
        ASSERT_TRUE(c.bar->offered()) << c.title;
        // The panel's own table on the real print path; the button's wiring is
        // checked against the printing fake.
        const ReportTable table = c.bar->table();
        const ReportPrintOutcome outcome =
            test_support::drive(ReportPrinterHelper::printReport(table.headers, &window, reportOutputDeps(context),
                                                                 table.rows, table.subtitle, table.title),
                                timers, std::chrono::seconds(90));
        // The pdf part of the outcome can be absent, so it is checked before it is dereferenced
        // for the outcome and the job id.
        ASSERT_TRUE(outcome.pdf) << c.title;
        ASSERT_EQ(outcome.pdf->outcome, PrintOutcome::sent) << outcome.pdf->error.toStdString();
        const test_support::PrintedDocument printed = cups.job(outcome.pdf->jobId);
        ASSERT_FALSE(printed.path.isEmpty()) << c.title;
        EXPECT_GE(printed.pages(), 1) << c.title;
        // 210 mm is the width of the A4 paper stored in the settings at the start. The page count
        // is only held to at least one, since the length of a table is not what is tested.
        EXPECT_NEAR(printed.widthMm(), 210, 1.0) << c.title;
        EXPECT_TRUE(printed.text.contains(QString::fromUtf8(c.title))) << c.title << "\n" << printed.text.toStdString();
        EXPECT_TRUE(printed.text.contains(QString::fromUtf8(c.line))) << c.title;
    }
}
