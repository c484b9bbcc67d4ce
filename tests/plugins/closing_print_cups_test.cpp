// A closing report and a closure's reprint printed on the private CUPS
// server's PDF queue, and read back from what came out.

#include "infrastructure/database/daos/closing_settings_dao.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/register/register_fixture.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closing_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_service.h"
#include "support/test_print_queue.h"

#include <QWidget>
#include <nlohmann/json.hpp>

extern "C" void PrintingPluginRegisterWithRegistrar(platform::PluginRegistrar*);

namespace {

class ClosingPrintOnCups : public RegisterFixture {
protected:
    void SetUp() override {
        test_support::TestPrintQueue reached;
        REQUIRE_TEST_PRINT_QUEUE(reached);
        queue = reached.name;
        output = reached.outputDir;
        platform::PluginRegistrar registrar{"PrintingPlugin", &registry};
        PrintingPluginRegisterWithRegistrar(&registrar);
        usePluginRegistry(context, &registry);
        window.resize(900, 600);
        window.show();
    }

    // The text of the job that came out of the queue.
    QString printed(const std::optional<PrintSmartResult>& result) {
        if (!result || result->outcome != PrintOutcome::sent) return QStringLiteral("<not sent>");
        const QString file = test_support::waitForPrintedJob(output, result->jobId);
        if (file.isEmpty()) return QStringLiteral("<no output>");
        return test_support::pdftotextLayoutFile(file);
    }

    QString queue;
    QString output;
    platform::PluginRegistry registry;
    QWidget window;
    Toast* toast = new Toast(&window, timers);
};

}  // namespace

TEST_F(ClosingPrintOnCups, TheClosingReportComesOutOfTheQueue) {
    ClosingPreviewModel settings;
    settings.printerName = queue;
    settings.paperSize = QStringLiteral("80mm");
    settings.businessName = QStringLiteral("Panadería La Espiga");
    const ClosingReportData data = nlohmann::ordered_json::parse(R"({
        "closingNumber": "77", "date": "15/12/2026", "openingAmount": "10000.00", "totalReported": "30500.00",
        "paymentMethods": [{"name": "Efectivo", "expected": "30000.00", "amount": "30500.00"}],
        "reportTitle": "REPORTE CAJA"})");
    const ClosingPrintOutcome outcome =
        test_support::drive(ClosingPrinterHelper::printClosing(&window, data, settings, PrintOutputs::of(context)),
                            timers, std::chrono::seconds(60));
    EXPECT_FALSE(outcome.onDevice);
    const QString text = printed(outcome.pdf);
    for (const char* expected : {"Panadería La Espiga", "REPORTE CAJA", "# 77", "Efectivo", "30,500.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ClosingPrintOnCups, AReprintIsRebuiltFromTheFileAndComesOutOfTheQueue) {
    FiscalClosuresCompanion closure =
        FiscalClosuresCompanion::insert(QDateTime(QDate(2024, 5, 10), QTime(8, 0)), QStringLiteral("closed"));
    closure.endDateTime = QDateTime(QDate(2024, 5, 10), QTime(18, 0));
    closure.openingAmount = 5000.0;
    const qint64 id = db.fiscalClosures().insert(closure);
    FiscalClosureDetailsCompanion line = FiscalClosureDetailsCompanion::insert(id, QStringLiteral("Tarjeta"));
    line.expectedAmount = 12000.0;
    line.countedAmount = 12000.0;
    db.fiscalClosureDetails().insert(line);
    CashMovementsCompanion taken = CashMovementsCompanion::insert(id, -750.0, QStringLiteral("withdraw"));
    taken.description = QStringLiteral("Hielo");
    taken.userId = 1;
    db.cashMovements().insert(taken);
    ClosingPreviewModel settings = db.closingSettingsDao().getSettings();
    settings.printerName = queue;
    settings.paperSize = QStringLiteral("A4");
    db.closingSettingsDao().saveSettings(settings);

    const auto outcome =
        test_support::drive(ClosureReprintService::reprint(id, &window, context), timers, std::chrono::seconds(60));
    ASSERT_TRUE(outcome.has_value());
    const QString text = printed(outcome->pdf);
    for (const char* expected : {"REIMPRESIÓN CAJA", "10/05/2024", "Tarjeta", "12,000.00", "Hielo", "750.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}
