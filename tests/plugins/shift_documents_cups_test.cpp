// The documents of a register with work shifts printed on the private CUPS
// server's PDF queue and read back: the shift report and the closing that
// lists the counted shifts, on a roll and on a sheet.

#include "infrastructure/database/daos/closing_settings_dao.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/register/closing_fixture.h"
#include "presentation/screens/register/shifts/work_shift_printer_service.h"
#include "support/cups_printing.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

struct ShiftPaperCase {
    const char* paper;
    double widthMm;
};

class ShiftDocumentsOnCups : public ClosingTest {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups);
        usePluginRegistry(context, &cups.registry);
        general([](GeneralSettingsModel& s) { s.enableShifts = true; });
        maria = account(QStringLiteral("maria"));
        login(QStringLiteral("maria"));
        window->show();
    }

    // The closing printer's settings, named by a business no other test
    // prints (short, so that it stays on one line of a roll).
    QString useClosingPrinter(const QString& paper) {
        const QString marker = test_support::shortMarker(QStringLiteral("Espiga"));
        closingSettings([&](ClosingPreviewModel& s) {
            s.printerName = queue.name;
            s.paperSize = paper;
            s.businessName = marker;
            s.autoPrint = true;
        });
        return marker;
    }

    // An open register with maria's shift: ₡20,000 of float, one ₡5,000 cash sale, counted exactly.
    void countedShift() {
        closure = openRegister(20000);
        shiftId = context.read(workShiftRepositoryProvider).getOpenShiftByUser(closure, maria)->id;
        sell({}, {paid(cash, 5000)}, maria);
        context.read(fiscalClosureProvider)
            .closeCurrentShift({{QStringLiteral("Efectivo"), 25000}}, {{QStringLiteral("Efectivo"), 25000}},
                               QStringLiteral("Turno cuadrado"), shiftId, 0, 25000);
    }

    test_support::CupsPrinting cups;
    test_support::TestPrintQueue& queue = cups.queue;
    qint64 maria = 0;
    qint64 closure = 0;
    qint64 shiftId = 0;
};

}  // namespace

TEST_F(ShiftDocumentsOnCups, TheShiftReportOnEachPaper) {
    countedShift();
    for (const ShiftPaperCase& c :
         {ShiftPaperCase{"80mm", 80}, ShiftPaperCase{"58mm", 58}, ShiftPaperCase{"A4", 210}}) {
        SCOPED_TRACE(c.paper);
        const QString marker = useClosingPrinter(QString::fromLatin1(c.paper));
        const QStringList before = test_support::printedFiles(queue);
        PrintOutputs outputs = PrintOutputs::of(context);
        outputs.device = nullptr;
        test_support::drive(
            WorkShiftPrinterService::printShiftReport(nullptr, registerScreenDeps(context), shiftId, outputs), timers,
            std::chrono::seconds(60));
        const test_support::PrintedDocument printed = test_support::printedAfter(queue, before, marker);
        ASSERT_FALSE(printed.path.isEmpty()) << "nothing came out of " << queue.name.toStdString();
        EXPECT_EQ(printed.pages(), 1);
        EXPECT_NEAR(printed.widthMm(), c.widthMm, 1.0);
        for (const char* expected : {"REPORTE DE TURNO", "maria", "Efectivo", "Turno cuadrado"})
            EXPECT_TRUE(printed.text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                            << printed.text.toStdString();
        // The shift's sales and its count; the float is never a sale.
        EXPECT_TRUE(printed.text.contains(QStringLiteral("5,000.00"))) << printed.text.toStdString();
        EXPECT_TRUE(printed.text.contains(QStringLiteral("25,000.00"))) << printed.text.toStdString();
    }
}

TEST_F(ShiftDocumentsOnCups, TheClosingListsTheCountedShiftOnARollAndOnASheet) {
    for (const ShiftPaperCase& c : {ShiftPaperCase{"80mm", 80}, ShiftPaperCase{"A4", 210}}) {
        SCOPED_TRACE(c.paper);
        countedShift();
        const QString marker = useClosingPrinter(QString::fromLatin1(c.paper));
        const QStringList before = test_support::printedFiles(queue);
        // The closing prints while its screen is shown.
        close(closure, {}, QStringLiteral("Cierre Global Automático (Turnos)"), window.get());
        settle();
        const test_support::PrintedDocument printed = test_support::printedAfter(queue, before, marker);
        ASSERT_FALSE(printed.path.isEmpty()) << "nothing came out of " << queue.name.toStdString();
        EXPECT_GE(printed.pages(), 1);
        EXPECT_NEAR(printed.widthMm(), c.widthMm, 1.0);
        EXPECT_TRUE(printed.text.contains(QStringLiteral("maria"))) << printed.text.toStdString();
        EXPECT_TRUE(printed.text.contains(QRegularExpression(QStringLiteral("TURNO")))) << printed.text.toStdString();
        EXPECT_TRUE(printed.text.contains(QStringLiteral("5,000.00"))) << printed.text.toStdString();
        // The roll ends with its closing line; the sheet has none.
        EXPECT_EQ(printed.text.contains(QStringLiteral("*** FIN REPORTE ***")), c.widthMm < 100)
            << printed.text.toStdString();
    }
}
