// An employee movement's voucher printed on the private CUPS server's PDF
// queue, read back from what came out.

#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/payroll/payroll_fixture.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/payroll/report/movement_printer_helper.h"
#include "support/drive_task.h"
#include "support/test_print_queue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

extern "C" void PrintingPluginRegisterWithRegistrar(platform::PluginRegistrar*);

namespace {

class EmployeeVoucherOnCups : public PayrollFixture {
protected:
    void SetUp() override {
        test_support::TestPrintQueue reached;
        REQUIRE_TEST_PRINT_QUEUE(reached);
        queue = reached.name;
        output = reached.outputDir;
        platform::PluginRegistrar registrar{"PrintingPlugin", &registry};
        PrintingPluginRegisterWithRegistrar(&registrar);
        usePluginRegistry(context, &registry);
    }

    QString queue;
    QString output;
    platform::PluginRegistry registry;
};

TEST_F(EmployeeVoucherOnCups, BothPrintsComeOutOfTheQueue) {
    BillingPreviewModel design = *context.read(billingPreviewProvider).state().value();
    design.printerName = queue;
    design.paperSize = QStringLiteral("58mm");
    design.businessName = QStringLiteral("Panadería La Espiga");
    ASSERT_TRUE(context.read(billingPreviewProvider).save(design).ok());
    const qint64 ana = employee(QStringLiteral("Ana Jiménez"), 300000, QStringLiteral("Cajera"));
    const QStringList before = QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    const QString marker = QStringLiteral("Vale de prueba %1").arg(QDateTime::currentMSecsSinceEpoch());

    QWidget screen;
    PrintOutputs outputs = PrintOutputs::of(context);
    outputs.device = nullptr;
    test_support::drive(
        payroll::MovementPrinterHelper::printTicket(QStringLiteral("Gerencia"), &screen, row(ana), marker, context,
                                                    MovementType::vale, 25000, outputs),
        timers, std::chrono::seconds(120));

    // Other tests print on the same queue meanwhile: ours is the new job
    // with our detail.
    const QString file = test_support::waitForPrintedFile(output, [&](const QString& name) {
        const QString path = output + QLatin1Char('/') + name + QStringLiteral(".pdf");
        return !before.contains(name + QStringLiteral(".pdf")) &&
               test_support::pdftotextLayoutFile(path).contains(marker);
    });
    ASSERT_FALSE(file.isEmpty()) << "nothing came out of " << queue.toStdString();
    const test_support::PdfReadBack back = test_support::readPdfFile(file);
    EXPECT_EQ(back.pageCount, 2);
    const QString text = test_support::pdftotextLayoutFile(file);
    // The 58 mm roll wraps the business name.
    for (const char* expected : {"PANADERÍA LA", "ESPIGA", "VALE (COPIA)", "Ana Jiménez", "25,000.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace
