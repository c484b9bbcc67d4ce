// A stock report printed on the private CUPS server's PDF queue and read back
// from what came out.

#include "infrastructure/database/daos/general_settings_dao.h"
#include "platform/plugin_registry.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/reports/reports_fixture.h"
#include "presentation/screens/reports/inventory/pdf/report_printer_helper.h"
#include "support/cups_printing.h"
#include "support/drive_task.h"

#include <QWidget>

namespace {

// Prints one small stock table through the real report path, once on A4 and once on the 58 mm
// roll, and reads the resulting PDF back. Setup connects the CUPS plugin registry and the
// fixture's timers to the application context and initializes the general settings row. The test
// stores printer and paper in those settings, prints, and uses the job id in the outcome to fetch
// the finished document.
class ReportOutputOnCups : public ReportsFixture {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups, registry);
        queue = cups.queue.name;
        usePluginRegistry(context, &registry);
        // The context hands out the same timers that the test passes to drive, so code that asks
        // the provider for timers and the driving loop share one time source.
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        db.generalSettingsDao().ensureInitialized();
        window.resize(900, 600);
        window.show();
    }

    test_support::CupsPrinting cups;
    QString queue;
    QWidget window;
    Toast* toast = new Toast(&window, timers);
};

}  // namespace

TEST_F(ReportOutputOnCups, AStockReportComesOutOfTheQueueOnItsPaper) {
    const QStringList headers{QStringLiteral("Producto"), QStringLiteral("Categoría"), QStringLiteral("Stock")};
    const QList<QStringList> rows{{QStringLiteral("Pan"), QStringLiteral("Panes"), QStringLiteral("4")},
                                  {QStringLiteral("Café"), QStringLiteral("Bebidas"), QStringLiteral("40")}};
    GeneralSettingsNotifier& general = context.read(generalSettingsProvider);
    // printReport has no argument for the printer or the paper. Both are set through the general
    // settings, so these updates have to succeed before anything is printed.
    ASSERT_TRUE(general.updateInventoryPrinterName(queue));
    // In points, A4 is 210 / 25.4 * 72 = 595.3 wide and the roll is 58 / 25.4 * 72 = 164.4, which
    // gives the 595 and 164 expected below.
    for (const QString& paper : {QStringLiteral("A4"), QStringLiteral("58mm")}) {
        ASSERT_TRUE(general.updateInventoryPaperSize(paper));
        const ReportPrintOutcome outcome =
            test_support::drive(ReportPrinterHelper::printReport(headers, &window, reportOutputDeps(context), rows,
                                                                 QStringLiteral("Generado el hoy"),
                                                                 QStringLiteral("Reporte de Inventario")),
                                timers, std::chrono::seconds(90));
        ASSERT_TRUE(outcome.pdf);
        ASSERT_EQ(outcome.pdf->outcome, PrintOutcome::sent) << outcome.pdf->error.toStdString();
        const test_support::PrintedDocument printed = cups.job(outcome.pdf->jobId);
        ASSERT_FALSE(printed.path.isEmpty());
        ASSERT_TRUE(printed.pdf.loaded);
        // The queue is asked for the report's own paper.
        EXPECT_NEAR(printed.pdf.pageSizes[0].width(), paper == QLatin1String("A4") ? 595 : 164, 1);
        const QString& text = printed.text;
        // The title is passed in mixed case and expected in capitals. Café also shows that an
        // accented cell survives printing and text extraction.
        for (const char* part : {"REPORTE DE INVENTARIO", "Café", "Bebidas"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << paper.toStdString() << ": " << part;
    }
}
