// The register's small documents printed on the private CUPS server's PDF
// queue and read back from what came out: the cash-movement voucher and the
// credit-payment receipt, on each roll they can be printed on.

#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/domain/repositories/users/users_repository_providers.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/register/register_fixture.h"
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/payment_pdf/payment_printer_helper.h"
#include "support/cups_printing.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QWidget>

namespace {

class RegisterDocumentsOnCups : public RegisterFixture {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups);
        usePluginRegistry(context, &cups.registry);
        // The receipt asks the running program for its printer service.
        AppScope::set(&context);
        window.resize(900, 600);
        window.show();
    }
    void TearDown() override { AppScope::set(nullptr); }

    // A name no other test prints, so that our file is found among theirs.
    // Short, so that it stays on one line of the narrowest roll.
    static QString marker() { return test_support::shortMarker(QStringLiteral("Espiga")); }

    test_support::CupsPrinting cups;
    test_support::TestPrintQueue& queue = cups.queue;
    QWidget window;
    Toast* toast = new Toast(&window, timers);
};

struct RollCase {
    const char* paper;
    double widthMm;
};

}  // namespace

TEST_F(RegisterDocumentsOnCups, TheCashMovementVoucherOnEachRoll) {
    // The voucher has the 58 mm roll and the 80 mm one, where every other paper goes.
    for (const RollCase& c : {RollCase{"80mm", 80}, RollCase{"58mm", 58}, RollCase{"44mm", 80}}) {
        SCOPED_TRACE(c.paper);
        const QString name = marker();
        ClosingPreviewModel settings;
        settings.printerName = queue.name;
        settings.paperSize = QString::fromLatin1(c.paper);
        settings.businessName = name;
        db.closingSettingsDao().saveSettings(settings);
        CashMovementModel movement;
        movement.id = 9;
        movement.closureId = 12;
        movement.methodName = QStringLiteral("Efectivo");
        movement.amount = -1500;
        movement.type = QStringLiteral("withdraw");
        movement.description = QStringLiteral("Pago a proveedor");
        movement.date = QDateTime(QDate(2026, 5, 10), QTime(14, 30));

        const QStringList before = test_support::printedFiles(queue);
        PrintOutputs outputs = PrintOutputs::of(context);
        outputs.device = nullptr;
        test_support::drive(MovementPrinterHelper::printMovement(
                                MovementVoucherSources::of(context.read(closingSettingsRepositoryProvider),
                                                           context.read(userRepositoryProvider)),
                                movement, outputs),
                            timers, std::chrono::seconds(60));
        const test_support::PrintedDocument printed = test_support::printedAfter(queue, before, name);
        ASSERT_FALSE(printed.path.isEmpty()) << "nothing came out of " << queue.name.toStdString();
        EXPECT_EQ(printed.pages(), 1);
        EXPECT_NEAR(printed.widthMm(), c.widthMm, 1.0);
        for (const char* expected :
             {"RETIRO DE CAJA", "Cierre #:", "Cajero:", "SISTEMA", "Motivo:", "Pago a proveedor"})
            EXPECT_TRUE(printed.text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                            << printed.text.toStdString();
        // The amount as stored, in the shop locale's number format.
        EXPECT_TRUE(printed.text.contains(QRegularExpression(QStringLiteral("Efectivo +-1.500,00"))))
            << printed.text.toStdString();
    }
}

TEST_F(RegisterDocumentsOnCups, TheCreditPaymentReceiptPrintsBothCopies) {
    // The receipt knows the 80 and 58 mm rolls; anything else is a sheet.
    for (const RollCase& c : {RollCase{"80mm", 80}, RollCase{"58mm", 57}, RollCase{"A4", 210}}) {
        SCOPED_TRACE(c.paper);
        const QString name = marker();
        BillingPreviewModel design;
        design.paperSize = QString::fromLatin1(c.paper);
        design.printerName = queue.name;
        design.businessName = name;
        const QStringList before = test_support::printedFiles(queue);
        test_support::drive(PaymentPrinterHelper::printPayment(&window, QStringLiteral("₡"), QStringLiteral("Ana Mora"),
                                                               812, QStringLiteral("Tarjeta"), design, 7500, 2500,
                                                               10000, QDateTime(QDate(2026, 1, 12), QTime(16, 40))),
                            timers, std::chrono::seconds(60));
        const test_support::PrintedDocument printed = test_support::printedAfter(queue, before, name);
        ASSERT_FALSE(printed.path.isEmpty()) << "nothing came out of " << queue.name.toStdString();
        EXPECT_EQ(printed.pages(), 2);
        EXPECT_NEAR(printed.widthMm(), c.widthMm, 1.0);
        for (const char* expected :
             {"*** COPIA LOCAL ***", "*** COPIA CLIENTE ***", "Factura N° 812", "Fecha: 12/01/2026",
              "Cliente: Ana Mora", "₡10,000.00", "₡2,500.00", "₡7,500.00", "Gracias por su pago"})
            EXPECT_TRUE(printed.text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                            << printed.text.toStdString();
        // The 58 mm roll breaks the title in two lines.
        EXPECT_TRUE(printed.text.contains(QRegularExpression(QStringLiteral("COMPROBANTE DE\\s+ABONO"))));
        toast->clear();
    }
}
