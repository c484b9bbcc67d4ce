// Closing a pay period with its report printed on the private CUPS server's
// PDF queue, read back from what came out.

#include "infrastructure/database/daos/closing_settings_dao.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/payroll/payroll_fixture.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "support/cups_printing.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Closing a period prints as part of the same task, so the fixture only has to put the CUPS
// registry into the context. The test then looks at the result, the stored row and the paper.
class PayrollCloseOnCups : public PayrollFixture {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups);
        queue = cups.queue.name;
        output = cups.queue.outputDir;
        usePluginRegistry(context, &cups.registry);
    }

    QString queue;
    QString output;
    test_support::CupsPrinting cups;
};

TEST_F(PayrollCloseOnCups, TheClosedPeriodsReportComesOutOfTheQueue) {
    // The payroll report goes to the printer of the cash closing and takes its business name from
    // the same record, so that record is saved before the period is closed.
    ClosingPreviewModel closing = db.closingSettingsDao().getSettings();
    closing.printerName = queue;
    closing.paperSize = QStringLiteral("A4");
    closing.businessName = QStringLiteral("Panadería La Espiga");
    db.closingSettingsDao().saveSettings(closing);
    const qint64 ana = employee(QStringLiteral("Ana Jiménez"), 300000, QStringLiteral("Cajera"));
    const qint64 period = openPeriod();
    // The advance is taken off and the bonus added: 300,000 - 50,000 + 12,000 = 262,000, the net
    // amount looked for in the report.
    move(ana, MovementType::vale, 50000);
    move(ana, MovementType::bono, 12000);
    const QStringList before = QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files);

    const std::optional<PayrollCloseResult> result = test_support::drive(
        context.read(currentPeriodProvider).closePeriod(nullptr, true, false), timers, std::chrono::seconds(120));
    ASSERT_TRUE(result);
    // A failed print is reported in the result of the close, so a result alone does not prove that
    // the report went out.
    EXPECT_EQ(result->printError, std::nullopt);
    for (const PayrollPeriod& row : db.payrollPeriodsDao().getAllPeriods()) {
        if (row.id == period) {
            // The outcome of the print is also kept on the period's own row.
            EXPECT_EQ(row.printStatus, QStringLiteral("printed"));
        }
    }

    // Other tests print on the same queue meanwhile: the report is the new
    // job that reads as one.
    const QString file = test_support::waitForPrintedFile(output, [&](const QString& name) {
        const QString path = output + QLatin1Char('/') + name + QStringLiteral(".pdf");
        return !before.contains(name + QStringLiteral(".pdf")) &&
               test_support::pdftotextLayoutFile(path).contains(QStringLiteral("REPORTE DE PLANILLA"));
    });
    ASSERT_FALSE(file.isEmpty()) << "nothing came out of " << queue.toStdString();
    // The payroll report is always a sheet, whatever the closing printer's paper.
    const test_support::PdfReadBack pdf = test_support::readPdfFile(file);
    ASSERT_TRUE(pdf.loaded) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pageCount, 1);
    // 595 points is the width of an A4 sheet, 210 mm.
    EXPECT_NEAR(pdf.pageSizes[0].width(), 595, 1);
    const QString text = test_support::pdftotextLayoutFile(file);
    // The employee's name comes out in capitals though it was stored in mixed case, and the
    // advance is printed as a deduction with its minus.
    for (const char* expected :
         {"Panadería La Espiga", "ANA JIMÉNEZ", "Cajera", "-50,000.00", "NETO A PAGAR: 262,000.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace
