// An employee movement's voucher printed on the private CUPS server's PDF
// queue, read back from what came out.

#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/payroll/payroll_fixture.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/payroll/report/movement_printer_helper.h"
#include "support/cups_printing.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QWidget>

namespace {

// PayrollFixture supplies the employees and the payroll dependencies. SetUp gives its context the
// CUPS registry, and the test follows one voucher from the stored printer settings to the pages in
// the output folder.
class EmployeeVoucherOnCups : public PayrollFixture {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups);
        queue = cups.queue.name;
        usePluginRegistry(context, &cups.registry);
    }

    QString queue;
    test_support::CupsPrinting cups;
};

TEST_F(EmployeeVoucherOnCups, BothPrintsComeOutOfTheQueueOnEachRoll) {
    const qint64 ana = employee(QStringLiteral("Ana Jiménez"), 300000, QStringLiteral("Cajera"));
    // The widths are in millimetres, the unit in which PrintedDocument gives its own.
    const struct {
        const char* paper;
        double widthMm;
    } cases[] = {{"80mm", 80}, {"58mm", 58}, {"44mm", 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        // The voucher goes to the invoice printer, on its paper.
        BillingSettingsNotifier& printer = context.read(billingSettingsProvider);
        // Saved through the notifier and not straight to the database, so that its loaded state
        // and the stored record change together. copyWith leaves the fields not named here as they
        // were.
        ASSERT_TRUE(printer
                        .saveSettings(printer.state().value()->copyWith(
                            {.paperSize = QString::fromLatin1(c.paper), .printerName = queue}))
                        .ok());
        // A copy of the loaded design: changing the name here has no effect until it is saved.
        BillingPreviewModel design = *context.read(billingPreviewProvider).state().value();
        design.businessName = QStringLiteral("Panadería La Espiga");
        ASSERT_TRUE(context.read(billingPreviewProvider).save(design).ok());
        // Each pass takes a new list, so the vouchers of the earlier rolls are not mistaken for
        // this one.
        const QStringList before = test_support::printedFiles(cups.queue);
        // Short, so that it stays on one line of the narrowest roll.
        const QString marker = test_support::shortMarker(QStringLiteral("Vale"));

        QWidget screen;
        PrintOutputs outputs = PrintOutputs::of(context);
        // Leaves the PDF queue as the only way out, so the print cannot end up on a receipt
        // device.
        outputs.device = nullptr;
        // The marker is passed as text of the voucher itself. The result is not looked at here:
        // the proof is the file found below.
        test_support::drive(
            payroll::MovementPrinterHelper::printTicket(QStringLiteral("Gerencia"), &screen, row(ana), marker,
                                                        payrollScreenDeps(context), MovementType::vale, 25000, outputs),
            timers, std::chrono::seconds(120));

        const test_support::PrintedDocument printed = test_support::printedAfter(cups.queue, before, marker);
        ASSERT_FALSE(printed.path.isEmpty()) << "nothing came out of " << queue.toStdString();
        // Both prints travel in one document, a page each, and one of them is headed VALE (COPIA).
        EXPECT_EQ(printed.pages(), 2);
        // One millimetre of tolerance is well below the 14 mm between the two narrowest rolls.
        EXPECT_NEAR(printed.widthMm(), c.widthMm, 1.0);
        for (const char* expected : {"VALE (COPIA)", "Ana Jiménez", "25,000.00"})
            EXPECT_TRUE(printed.text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                            << printed.text.toStdString();
        // The narrow rolls wrap the business name.
        EXPECT_TRUE(printed.text.contains(QRegularExpression(QStringLiteral("PANADERÍA LA\\s+ESPIGA"))))
            << printed.text.toStdString();
    }
}

}  // namespace
